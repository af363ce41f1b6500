/*
 * Creates folders, with missing parents, and replaces text files; errors it detects are logged,
 * not returned.
 */
#include "shell/data/create_text.h"

#include <fstream>
#include <system_error>

#include "engine/core/log.h"

void CreateText::CreateDirectory(const std::string& fileName) {
  std::error_code ec;
  std::filesystem::create_directories(fileName, ec);
  if (ec) eng::Log::Error("Cannot create folder '" + fileName + "': " + ec.message());
}

void CreateText::WriteText(const std::string& fileName, const std::string& serializedString) {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  out << serializedString;
  // A failed open also leaves the stream in a failed state, so it is reported here.
  if (!out) eng::Log::Error("Cannot write '" + fileName + "'");
}
