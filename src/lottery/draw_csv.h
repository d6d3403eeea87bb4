// Draw histories and tip rows as CSV text (UTF-8), in and out of an image.
//
// Draw histories (kind 0): columns year,week,n1..n6,bonus, or a date column
// (YYYY-MM-DD or DD.MM.YYYY) from which week and year follow, or both, which
// must then agree (years: see importCsv). Row files: row,n1..n6. A first line with column names
// picks the columns by name; without one the columns are taken in the order
// above. Every line has as many fields as the header (or that order) names;
// an empty field is "no number" for one of the six numbers or the bonus
// number. Lines end at LF, CR LF or CR.
#pragma once

#include <optional>

#include <string>
#include <string_view>
#include <vector>

#include "lottery/draw_image.h"

namespace tiplux {

// A file of bad lines keeps only so many error texts (the count goes on).
inline constexpr int kMostImportErrors = 100;

struct ImportResult {
    bool ok = false;
    // "Zeile 12: ..." (UTF-8), in line order, the first kMostImportErrors of
    // them; or that nothing follows the header.
    std::vector<std::string> errors;
    int errorCount = 0;               // all errors, also those not kept
    int added = 0;                    // draws or rows stored into empty slots
    int replaced = 0;                 // draws or rows that replaced stored ones
    int skipped = 0;                  // lines outside the file's years (ImportOptions::skipOutside)
    int unchanged = 0;                // lines whose slot holds that draw already (ImportOptions::update)
};

struct ImportOptions {
    bool replace = false;      // a slot that holds a draw may be replaced
    // Lines whose year or week the file has no slot for (outside its window,
    // before its first year, weeks 1..40 of the window's first year) are
    // skipped and counted instead of being errors.
    bool skipOutside = false;
    // A line whose slot holds the same draw already is skipped and counted,
    // so an archive can be imported again and again; a slot holding
    // another draw stays an error unless replace is set.
    bool update = false;
    // The data file as the hint of a line after the window names it in the
    // command that makes room ("tiplux-lot shift SAMSTAG.LOT --to 1983").
    std::string fileName = "DATEI";
};

// Checks every line first; only when all are right are they stored (bytes
// 2..8 of their slots). With any error the image is not touched. A slot that
// already holds a draw is replaced only when replace is true.
//
// Years: a 5.01 file (window 1955, see year_window.h) takes two-digit years
// as they stand and four-digit years 1900..1999; a file with a later window
// takes four-digit years (or dates) inside the window and a two-digit year
// as the one year of the window that ends in those digits; a year has two
// or four digits. A line outside the window is an error that names the
// file's years in four digits ("... außerhalb des Fensters 1982–2026"), and
// for a year after them the shift that would make room.
ImportResult importCsv(DrawImage& image, std::string_view csv, bool replace);
ImportResult importCsv(DrawImage& image, std::string_view csv, const ImportOptions& options);

// All draws or rows of the image in the import format, with a header line;
// the years of a file with a later window as four-digit calendar years.
std::string exportCsv(const DrawImage& image);

// Week and calendar year of a draw held on a date (for histories that give
// only dates). The lottery day is the date itself, except that a Monday or
// Tuesday draw before September 1965 counts from the Sunday before it and a
// Sunday draw from September 1965 on from the Saturday before it. Week =
// (day of the year - 1) div 7 + 1. Returns false for a date that does not
// exist.
bool lotteryWeekOfDate(int year, int month, int day, int& lotteryYear, int& week);

// A field or argument as a message quotes it: in double quotes, at most 40
// characters (whole UTF-8 characters), then "..."; control characters as
// "?". Input of any length gives an error line of a readable length.
std::string quotedExcerpt(std::string_view field);

// A whole number of at most six digits and nothing else, as CSV fields and
// the data tool's arguments take it.
std::optional<int> parseWholeNumber(const std::string& s);

}  // namespace tiplux
