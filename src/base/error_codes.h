// The program's error numbers and their German descriptions: one table for
// the program's error handlers and for the data tool.
#pragma once

namespace tiplux {

enum class ErrorCode : int {
    Overflow = 6,             // a number too large for its field
    OutOfMemory = 7,
    SubscriptOutOfRange = 9,  // an index outside its table
    DeviceFault = 25,
    OutOfPaper = 27,
    Internal = 51,
    FileNotFound = 53,
    BadFileFormat = 54,
    DeviceIoError = 57,
    DiskFull = 61,
    FileTooShort = 62,
    BadFileName = 64,
    TooManyFiles = 67,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    DriveNotReady = 71,
    MediumError = 72,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

constexpr int errorNumber(ErrorCode code) { return static_cast<int>(code); }

// A short German description of an error number; "Unerwarteter Fehler" for
// a number outside the table. UTF-8.
const char* errorDescription(int code);

}  // namespace tiplux
