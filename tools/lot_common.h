// What the commands of tiplux-lot share: the exit status, how an option is
// told from a file, how a data file is read and how a failure is said.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lottery/draw_image.h"
#include "lottery/image_check.h"
#include "lottery/loaded_file.h"
#include "platform/platform.h"

namespace tiplux {

// The exit status: success, bad input (files, CSV rows, numbers), bad usage.
inline constexpr int kOk = 0;
inline constexpr int kBadInput = 1;
inline constexpr int kBadUsage = 2;

// An argument that names an option ("--kind"), not a file.
bool isOption(const std::string& a);

// An error code as the messages name it: "<description> (Fehler N)".
std::string errorText(int code);

// Says that file could not be read or written, and returns kBadInput.
int fail(const std::string& file, const ProgramError& e);

// A folder named where a file belongs ("Datendatei", "CSV-Datei") is said,
// and the status for it returned; kOk for anything else.
int refuseFolder(const std::string& name, const char* kind);

// Checks a data file as it lies on disk; bytes are what was read of it.
ImageCheck checkDataFile(const std::string& file, std::vector<std::uint8_t>& bytes);

// Reads a data file for the commands that need a sound one; prints what is
// wrong and sets status otherwise.
bool loadSound(const std::string& file, DrawImage& image, int& status);

// The state of a file loaded from file, as the program holds it: its name
// in upper case without the folder, and the parameters of image.
LoadedFileState fileState(const std::string& file, const DrawImage& image);

}  // namespace tiplux
