/*
 * Writes each message to stderr as one line behind a shared prefix, which leaves stdout free for
 * other output.
 */
#include "contentgen/Log.h"

#include <iostream>

namespace contentgen {

void LogError(const std::string& message) { std::cerr << "Content: error: " << message << '\n'; }
void LogWarning(const std::string& message) { std::cerr << "Content: warning: " << message << '\n'; }
void LogInfo(const std::string& message) { std::cerr << "Content: " << message << '\n'; }

}  // namespace contentgen
