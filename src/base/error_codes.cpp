/*
 * Maps an error number to a short German text by a linear search of one constant table; a number
 * without a row gets a general text, so the result is never null and needs no freeing.
 */
#include "base/error_codes.h"

#include <array>
#include <utility>

namespace tiplux {

namespace {

// The array size has to match the number of rows: one row too many does not compile, while a size
// too large leaves an entry with code 0 and a null text. Overflow (6) and SubscriptOutOfRange (9)
// have no row and get the general text.
constexpr std::array<std::pair<ErrorCode, const char*>, 17> kDescriptions{{
    {ErrorCode::OutOfMemory, "Nicht genügend Speicher"},
    {ErrorCode::DeviceFault, "Gerätefehler"},
    {ErrorCode::OutOfPaper, "Kein Papier im Drucker"},
    {ErrorCode::Internal, "Interner Fehler"},
    {ErrorCode::FileNotFound, "Datei nicht gefunden"},
    {ErrorCode::BadFileFormat, "Datei hat ein falsches Format"},
    {ErrorCode::DeviceIoError, "Ein-/Ausgabefehler des Geräts"},
    {ErrorCode::DiskFull, "Datenträger voll"},
    {ErrorCode::FileTooShort, "Datei ist kürzer, als ihr Kopf angibt"},
    {ErrorCode::BadFileName, "Ungültiger Dateiname"},
    {ErrorCode::TooManyFiles, "Zu viele Dateien geöffnet"},
    {ErrorCode::DeviceUnavailable, "Gerät nicht verfügbar"},
    {ErrorCode::PermissionDenied, "Zugriff verweigert (schreibgeschützt)"},
    {ErrorCode::DriveNotReady, "Laufwerk nicht bereit"},
    {ErrorCode::MediumError, "Datenträgerfehler"},
    {ErrorCode::PathFileAccessError, "Fehler beim Zugriff auf Pfad oder Datei"},
    {ErrorCode::PathNotFound, "Pfad nicht gefunden"},
}};

}  // namespace

const char* errorDescription(int code) {
    for (const auto& [c, text] : kDescriptions)
        if (static_cast<int>(c) == code) return text;
    return "Unerwarteter Fehler";
}

}  // namespace tiplux
