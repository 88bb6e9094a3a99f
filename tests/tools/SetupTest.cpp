// The set-up a new developer meets: the install line the scripts print and where the build keeps its downloads.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Runs a shell command; returns its exit status and what it printed on both streams.
std::pair<int, std::string> RunShell(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return {-1, output};
  char buffer[512];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace

TEST(Setup, TheInstallLineForAMissingPackageWorksWithoutSudo) {
  // As a user who is not root, with a package that no machine has.
  auto [status, output] = RunShell(std::string("bash -c '. \"$0/cmake/deps.sh\"; ") +
                                   "id() { if [ \"$1\" = -u ]; then echo 1000; else command id \"$@\"; fi; }; " +
                                   "CM_PACKAGES=cm-no-such-package; cm_install_deps' \"" + CM_SOURCE_DIR + "\"");
  EXPECT_EQ(status, 1) << output;
  const std::string install = "apt-get update && apt-get install -y --no-install-recommends cm-no-such-package";
  EXPECT_NE(output.find("Missing packages: cm-no-such-package"), std::string::npos) << output;
  EXPECT_NE(output.find("  su -c '" + install + "'\n"), std::string::npos) << output;
}

TEST(Setup, TheStickerArtIsKeptOnceForEveryBuildFolder) {
  // Outside this build folder, so the test, release, sanitize and bench folders share one checked copy.
  std::filesystem::path art = std::filesystem::path(CM_EMOJI_ART_DIR).lexically_normal();
  std::filesystem::path relative = art.lexically_relative(std::filesystem::path(CM_BINARY_DIR).lexically_normal());
  EXPECT_TRUE(relative.empty() || *relative.begin() == "..") << art << " is inside the build folder " << CM_BINARY_DIR;
}
