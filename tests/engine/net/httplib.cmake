# cpp-httplib serves the download tests on 127.0.0.1. Debian builds it as a compiled library whose
# class layout depends on the pkg-config compile flags, so the test binary must use those flags too.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
target_link_libraries(test_engine PRIVATE PkgConfig::HTTPLIB)
