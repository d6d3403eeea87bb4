#include "lottery/draw_csv.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <optional>

#include "base/text_rules.h"
#include "lottery/year_window.h"

namespace tiplux {

namespace {

// The calendar date of year, month and day, or nothing when there is no
// such day.
std::optional<std::chrono::year_month_day> calendarDate(int y, int m, int d) {
    // The range test comes before the casts: chrono keeps month and day in a small unsigned type,
    // so a negative or large int could turn into a valid value. ok() then rejects days the month
    // lacks, such as 30 February.
    if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                           std::chrono::day{static_cast<unsigned>(d)}};
    if (!date.ok()) return std::nullopt;
    return date;
}

// A header line names at most this many columns.
constexpr std::size_t kMostColumns = 100;

// Must use the same separators as splitFields, because importCsv checks this count in place of the
// split one. Two separators give three fields.
std::size_t countFields(std::string_view line) {
    return 1 + static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) { return c == ',' || c == ';'; }));
}

std::vector<std::string> splitFields(std::string_view line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        // Separators are looked for before quotes are removed, so a comma or semicolon ends a
        // field between quotes too. An empty piece is kept as an empty field: 3,,7 gives 3, empty,
        // 7.
        std::size_t comma = line.find_first_of(",;", start);
        out.push_back(trimWhiteSpace(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Fields may be quoted.
    for (std::string& f : out)
        if (f.size() >= 2 && f.front() == '"' && f.back() == '"') f = trimWhiteSpace(f.substr(1, f.size() - 2));
    return out;
}

// The line that starts at pos; pos moves behind its end. A line ends at LF,
// CR LF or a lone CR (old Mac text), or at the end of the text.
std::string_view nextLine(std::string_view text, std::size_t& pos) {
    const std::size_t end = text.find_first_of("\r\n", pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    // CR LF is stepped over as one end of 2 bytes; otherwise the LF would count as a further blank
    // line and the line numbers in messages would run too high.
    if (end == std::string_view::npos) pos = text.size();
    else pos = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    return line;
}

// Takes exactly ten characters, 1983-12-24 or 24.12.1983, so 1.2.1983 fails. When the shape is
// wrong y, m and d may be unset, and the && in the return keeps calendarDate from reading them.
bool parseDate(const std::string& s, int& y, int& m, int& d) {
    auto num = [&](std::size_t pos, std::size_t len, int& out) {
        if (pos + len > s.size()) return false;
        auto v = parseWholeNumber(s.substr(pos, len));
        if (!v) return false;
        out = *v;
        return true;
    };
    bool shaped = false;
    if (s.size() == 10 && s[4] == '-' && s[7] == '-')
        shaped = num(0, 4, y) && num(5, 2, m) && num(8, 2, d);
    else if (s.size() == 10 && s[2] == '.' && s[5] == '.')
        shaped = num(6, 4, y) && num(3, 2, m) && num(0, 2, d);
    return shaped && calendarDate(y, m, d).has_value();
}

struct Columns {
    // Zero-based field positions; -1 means the text has no such column, which field() later turns
    // into an empty string.
    int date = -1, year = -1, week = -1, row = -1, bonus = -1;
    std::array<int, 6> n{-1, -1, -1, -1, -1, -1};
    int count = 0;  // fields of every line: those of the header line
};

bool looksLikeHeader(const std::vector<std::string>& fields) {
    for (const std::string& f : fields)
        for (char c : f)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

// Column positions from a header line; an error text when a needed one is
// missing.
std::string columnsFromHeader(const std::vector<std::string>& fields, bool dated, Columns& c) {
    c.count = static_cast<int>(fields.size());
    for (int i = 0; i < c.count; ++i) {
        const std::string name = lowerCase(fields[i]);
        // Points at the member to fill: n3 selects c.n[2]. An English and a German name for the
        // same column share one member, so using both counts as a repeat.
        int* column = nullptr;
        if (name == "date" || name == "datum") column = &c.date;
        else if (name == "year" || name == "jahr") column = &c.year;
        else if (name == "week" || name == "woche") column = &c.week;
        else if (name == "row" || name == "reihe") column = &c.row;
        else if (name == "bonus" || name == "zusatzzahl") column = &c.bonus;
        else if (name.size() == 2 && name[0] == 'n' && name[1] >= '1' && name[1] <= '6') column = &c.n[name[1] - '1'];
        if (!column) continue;  // a column of its own (a note, a weekday) is not read
        // A second column of one name would leave one of them unread.
        if (*column >= 0) return "Spalte " + name + " steht zweimal in der Kopfzeile";
        *column = i;
    }
    // All six number columns are required, even though one field in them may be empty. A bonus
    // column is optional: without it each draw is read as having no bonus number.
    for (int k = 0; k < 6; ++k)
        if (c.n[k] < 0) return "Spalte n" + std::to_string(k + 1) + " fehlt";
    if (dated) {
        if (c.date < 0 && (c.year < 0 || c.week < 0)) return "Spalten year und week (oder date) fehlen";
    } else if (c.row < 0) {
        return "Spalte row fehlt";
    }
    return {};
}

// Dated: year 0, week 1, n1..n6 at 2..7, bonus 8, so count is 9. Rows: row 0, n1..n6 at 1..6,
// count 7. These orders match the header lines that exportCsv writes.
Columns defaultColumns(bool dated) {
    Columns c;
    int i = 0;
    if (dated) {
        c.year = i++;
        c.week = i++;
    } else {
        c.row = i++;
    }
    for (int k = 0; k < 6; ++k) c.n[k] = i++;
    if (dated) c.bonus = i++;
    c.count = i;
    return c;
}

struct Entry {
    int line = 0;
    int offset = 0;
    std::array<std::uint8_t, 7> bytes{};  // six numbers and the bonus
    std::string where;                    // "Woche 41 / 55" or "Reihe 12"
    bool outside = false;                 // its year or week has no slot in the file
};

std::string field(const std::vector<std::string>& f, int i) {
    return i >= 0 && i < static_cast<int>(f.size()) ? f[i] : std::string();
}

// What a line of a year after the file's years adds: the shift of the
// window that would make room for it, while there is such a window, with
// --drop-older and what it drops when draws of the file would fall out
// (without it that shift refuses).
std::string roomAfterWindow(int year, const DrawImage& im, const ImportOptions& options) {
    const int start = year - kWindowYears + 1;
    if (!validWindowStart(start)) return {};
    const std::string command = "tiplux-lot shift " + options.fileName + " --to " + std::to_string(start);
    const WindowShift preview = previewWindowShift(im, start, false);
    if (preview.outcome != WindowShift::Outcome::DrawsFallOut) return " (" + command + " macht Platz)";
    return " (" + command + " --drop-older macht Platz und entfernt " +
           countOf(preview.dropped, "Ziehung", "Ziehungen") + " vor Woche 41 / " + std::to_string(start) + ")";
}

// Year and week named by the date column (when it is filled) must agree with
// the year and week columns; with only a date they follow from it. A 5.01
// file (window 1955) takes two-digit years as its codes and four-digit years
// 1900..1999; a later window takes four-digit years inside it and two-digit
// years as the one year of the window ending in those digits. A line whose
// year or week the file has no slot for sets e.outside.
std::string parseDatedSlot(const std::vector<std::string>& f, const Columns& c, const DrawImage& im,
                           const ImportOptions& options, Entry& e) {
    const std::string ys = field(f, c.year), ws = field(f, c.week), ds = field(f, c.date);
    const int start = windowStartYear(im);
    const bool classic = start == kClassicWindowStart;
    const int end = windowEndYear(start);
    auto shown = [&](int code) { return std::to_string(namedYear(code, start)); };
    auto outside = [&](std::string reason) {
        e.outside = true;
        return reason;
    };
    // The years of the file as a line outside them names them: from its
    // first year, in four digits, to the end of its window.
    const int firstShown = calendarYear(std::clamp(im.firstYear(), kFirstFileYear, kLastFileYear), start);
    auto notInFile = [&](const std::string& what, int year) {
        std::string reason = what + (classic ? " liegt nicht in den Jahren " + std::to_string(firstShown) + " bis " +
                                                   std::to_string(end) + " der Datei"
                                             : " liegt außerhalb des Fensters " + windowText(start));
        if (year > end) reason += roomAfterWindow(year, im, options);
        return outside(reason);
    };
    int dateYear = 0, dateWeek = 0;
    if (!ds.empty()) {
        int dy, dm, dd;
        if (!parseDate(ds, dy, dm, dd)) return "Datum " + quotedExcerpt(ds) + " ist ungültig";
        lotteryWeekOfDate(dy, dm, dd, dateYear, dateWeek);
    }
    int year = -1, week = -1;
    if (ys.empty() && ws.empty() && c.date >= 0) {
        if (ds.empty()) return "Datum fehlt (leeres Feld)";
        const std::optional<int> code = codeForCalendarYear(dateYear, start);
        if (!code) return notInFile("Datum " + ds, dateYear);
        year = *code;
        week = dateWeek;
    } else {
        if (ys.empty()) return "Jahr fehlt (leeres Feld)";
        if (ws.empty()) return "Woche fehlt (leeres Feld)";
        auto y = parseWholeNumber(ys);
        auto w = parseWholeNumber(ws);
        if (!y) return "Jahr " + quotedExcerpt(ys) + " ist keine Zahl";
        if (!w) return "Woche " + quotedExcerpt(ws) + " ist keine Zahl";
        // "026" is neither the two digits of a year nor a whole year.
        if (ys.size() != 2 && ys.size() != 4)
            return "Jahr " + quotedExcerpt(ys) + ": ein Jahr hat zwei oder vier Ziffern";
        week = *w;
        if (classic) {
            // Two digits are the year codes 55..99 of a 5.01 file, 1955..1999.
            const int calendar = ys.size() == 2 ? 1900 + *y : *y;
            if (!codeForCalendarYear(calendar, start)) return notInFile("Jahr " + std::to_string(calendar), calendar);
            year = calendar - 1900;
        } else {
            const std::optional<int> code = ys.size() == 2 ? codeForTwoDigitYear(*y, start) : codeForCalendarYear(*y, start);
            if (!code) {
                // Two digits no year of the window ends in mean the nearer of
                // the years before and after it that end in them.
                int meant = *y;
                if (ys.size() == 2) {
                    const int after = end + 1 + ((*y - (end + 1) % 100) % 100 + 100) % 100;
                    meant = after - end < start - (after - 100) ? after : after - 100;
                }
                return notInFile("Jahr " + ys, meant);
            }
            year = *code;
        }
    }
    if (week < 1 || week > 53) return "Woche " + std::to_string(week) + " liegt nicht in 1 bis 53";
    if (year < im.firstYear()) return notInFile("Jahr " + std::to_string(calendarYear(year, start)), 0);
    if (week < firstDrawWeek(year)) {
        if (classic) return outside("Woche " + std::to_string(week) + " / 55 ist vor der ersten Ziehung");
        return outside("Woche " + std::to_string(week) + " / " + shown(year) + ": im ersten Jahr des Fensters " +
                       windowText(start) + " nimmt die Datei Ziehungen erst ab Woche 41 auf");
    }
    if (!ds.empty() && (dateYear != calendarYear(year, start) || dateWeek != week)) {
        // A 5.01 file names the date's year in two digits, as its own.
        const int dateShown = classic && dateYear >= 1900 && dateYear <= 1999 ? dateYear - 1900 : dateYear;
        return "Datum " + ds + " ist Woche " + std::to_string(dateWeek) + " / " + std::to_string(dateShown) +
               ", nicht Woche " + std::to_string(week) + " / " + shown(year);
    }
    e.offset = drawSlotOffset(year, week);
    e.where = "Woche " + std::to_string(week) + " / " + shown(year);
    return {};
}

// Checks one line; the reason on error.
std::string parseEntry(const std::vector<std::string>& f, const Columns& c, const DrawImage& im,
                       const ImportOptions& options, Entry& e) {
    const bool dated = im.kind() == LotteryKind::DrawHistory;
    const int n = im.highestNumber();
    // A filled column that this kind of file has no place for would be lost.
    if (dated) {
        if (!field(f, c.row).empty()) return "Ziehungen haben keine Reihennummer (Spalte row leer lassen)";
    } else {
        const std::pair<int, const char*> dateColumns[] = {{c.date, "date"}, {c.year, "year"}, {c.week, "week"}};
        for (const auto& [column, name] : dateColumns)
            if (!field(f, column).empty())
                return std::string("Reihen haben kein Datum, Jahr oder Woche (Spalte ") + name + " leer lassen)";
        if (!field(f, c.bonus).empty()) return "Reihen haben keine Zusatzzahl (Spalte bonus leer lassen)";
    }
    if (dated) {
        std::string reason = parseDatedSlot(f, c, im, options, e);
        if (!reason.empty()) return reason;
    } else {
        const std::string rs = field(f, c.row);
        if (rs.empty()) return "Reihe fehlt (leeres Feld)";
        auto r = parseWholeNumber(rs);
        if (!r) return "Reihe " + quotedExcerpt(rs) + " ist keine Zahl";
        if (*r < 1 || *r > kMaxRows) return "Reihe " + rs + " liegt nicht in 1 bis 2024";
        e.offset = tipRowOffset(*r);
        e.where = "Reihe " + std::to_string(*r);
    }
    // An empty number field is "no number" (50), taken where the entry
    // dialogs take 50: in place of one of the six numbers, or as the bonus
    // number, but not both (50 would then stand twice).
    std::array<int, 6> nums{};
    int count = 0, absent = 0;
    for (int k = 0; k < 6; ++k) {
        const std::string s = field(f, c.n[k]);
        if (s.empty()) {
            ++absent;
            continue;
        }
        auto v = parseWholeNumber(s);
        if (!v) return "Zahl n" + std::to_string(k + 1) + " " + quotedExcerpt(s) + " ist keine Zahl";
        if (*v < 1 || *v > n) return "Zahl " + s + " liegt nicht in 1 bis " + std::to_string(n);
        nums[count++] = *v;
    }
    if (absent > 1)
        return "nur eine der sechs Zahlen darf fehlen (leeres Feld), hier fehlen " + std::to_string(absent);
    for (int i = 1; i < count; ++i)  // ascending, as they are stored; the gap last
        for (int j = i; j > 0 && nums[j - 1] > nums[j]; --j) std::swap(nums[j - 1], nums[j]);
    for (int k = 1; k < count; ++k)
        if (nums[k] == nums[k - 1]) return "Zahl " + std::to_string(nums[k]) + " kommt doppelt vor";
    for (int k = count; k < 6; ++k) nums[k] = kNoNumber;
    int bonus = kNoNumber;
    if (dated) {
        const std::string bs = field(f, c.bonus);
        if (!bs.empty()) {
            auto b = parseWholeNumber(bs);
            if (!b) return "Zusatzzahl " + quotedExcerpt(bs) + " ist keine Zahl";
            if (*b < 1 || *b > n) return "Zusatzzahl " + bs + " liegt nicht in 1 bis " + std::to_string(n);
            if (std::find(nums.begin(), nums.begin() + count, *b) != nums.begin() + count)
                return "Zusatzzahl " + bs + " ist schon eine der sechs Zahlen";
            bonus = *b;
        } else if (absent > 0) {
            return "eine der sechs Zahlen fehlt und die Zusatzzahl auch: nur eines von beiden darf leer sein";
        }
    }
    for (int k = 0; k < 6; ++k) e.bytes[k] = static_cast<std::uint8_t>(nums[k]);
    e.bytes[6] = static_cast<std::uint8_t>(bonus);
    return {};
}

}  // namespace

bool lotteryWeekOfDate(int year, int month, int day, int& lotteryYear, int& week) {
    using namespace std::chrono;
    const std::optional<year_month_day> date = calendarDate(year, month, day);
    if (!date) return false;
    sys_days lotteryDay{*date};
    const weekday dayOfWeek{lotteryDay};
    if (lotteryDay < sys_days{1965y / September / 1}) {
        if (dayOfWeek == Monday) lotteryDay -= days{1};        // the Sunday before
        else if (dayOfWeek == Tuesday) lotteryDay -= days{2};  // the Sunday before
    } else if (dayOfWeek == Sunday) {
        lotteryDay -= days{1};                                  // the Saturday before
    }
    // Year and week come from the shifted day, not from the date passed in, so a draw early in
    // January can belong to the year before. Day 8 gives (8 - 1) / 7 + 1 = 2, day 365 gives 364 /
    // 7 + 1 = 53.
    const year_month_day lottery{lotteryDay};
    const auto dayOfYear = (lotteryDay - sys_days{lottery.year() / January / 1}).count() + 1;
    lotteryYear = static_cast<int>(lottery.year());
    week = static_cast<int>((dayOfYear - 1) / 7 + 1);
    return true;
}

ImportResult importCsv(DrawImage& image, std::string_view csv, bool replace) {
    ImportOptions options;
    options.replace = replace;
    return importCsv(image, csv, options);
}

ImportResult importCsv(DrawImage& image, std::string_view csv, const ImportOptions& options) {
    const bool replace = options.replace;
    ImportResult result;
    const bool dated = image.kind() == LotteryKind::DrawHistory;
    if (csv.size() >= 3 && static_cast<unsigned char>(csv[0]) == 0xEF && static_cast<unsigned char>(csv[1]) == 0xBB &&
        static_cast<unsigned char>(csv[2]) == 0xBF)
        csv.remove_prefix(3);

    std::vector<Entry> entries;
    std::map<int, int> lineOfSlot;
    std::optional<Columns> columns;
    bool header = false;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < csv.size()) {
        std::string_view line = nextLine(csv, pos);
        ++lineNo;
        if (trimWhiteSpace(line).empty()) continue;
        // Fields are counted before a line is split, so that a line of
        // millions of separators costs no more than its own bytes.
        const std::size_t fieldCount = countFields(line);
        std::vector<std::string> fields;
        if (!columns) {
            if (fieldCount > kMostColumns) {
                result.errors.push_back("Zeile " + std::to_string(lineNo) + ": " + std::to_string(fieldCount) +
                                        " Felder, mehr als eine Kopfzeile haben kann (" +
                                        std::to_string(kMostColumns) + ")");
                result.errorCount = 1;
                return result;
            }
            fields = splitFields(line);
            Columns c;
            if (looksLikeHeader(fields)) {
                std::string missing = columnsFromHeader(fields, dated, c);
                if (!missing.empty()) {
                    result.errors.push_back("Zeile " + std::to_string(lineNo) + ": " + missing);
                    result.errorCount = 1;
                    return result;
                }
                columns = c;
                header = true;
                continue;
            }
            columns = defaultColumns(dated);
        }
        std::string reason;
        Entry e;
        e.line = lineNo;
        if (fieldCount != static_cast<std::size_t>(columns->count)) {
            reason = countOf(static_cast<long long>(fieldCount), "Feld", "Felder") + " statt " +
                     std::to_string(columns->count) + " (" +
                     (header ? "so viele, wie die Kopfzeile nennt"
                             : dated ? "year,week,n1..n6,bonus" : "row,n1..n6") +
                     "; eine fehlende Zahl ist ein leeres Feld)";
        } else {
            if (fields.empty()) fields = splitFields(line);
            reason = parseEntry(fields, *columns, image, options, e);
            if (!reason.empty() && e.outside && options.skipOutside) {
                ++result.skipped;
                continue;
            }
        }
        if (reason.empty()) {
            auto [it, fresh] = lineOfSlot.emplace(e.offset, lineNo);
            const bool held = slotHoldsDraw(image, e.offset);
            if (!fresh) {
                reason = e.where + " steht schon in Zeile " + std::to_string(it->second);
            } else if (held && options.update &&
                       std::equal(e.bytes.begin(), e.bytes.end(), image.data() + e.offset + 2)) {
                ++result.unchanged;
                continue;
            } else if (held && !replace) {
                reason = e.where + (options.update ? " hält in der Datei eine andere Ziehung (--replace ersetzt sie)"
                                                   : " ist in der Datei schon belegt (--replace ersetzt sie)");
            }
        }
        if (!reason.empty()) {
            if (result.errorCount++ < kMostImportErrors)
                result.errors.push_back("Zeile " + std::to_string(lineNo) + ": " + reason);
            continue;
        }
        entries.push_back(e);
    }
    if (!result.errors.empty()) return result;
    if (entries.empty() && result.unchanged == 0) {
        result.errors.push_back(std::string(dated ? "keine Ziehung" : "keine Reihe") +
                                (header ? " nach der Kopfzeile" : " in der Datei") +
                                (result.skipped > 0 ? " (" + countOf(result.skipped, "Zeile", "Zeilen") +
                                                          " außerhalb der Jahre der Datei übersprungen)"
                                                    : std::string()));
        result.errorCount = 1;
        return result;
    }
    for (const Entry& e : entries) {
        if (slotHoldsDraw(image, e.offset)) ++result.replaced;
        else ++result.added;
        std::copy(e.bytes.begin(), e.bytes.end(), image.data() + e.offset + 2);
    }
    result.ok = true;
    return result;
}

std::string exportCsv(const DrawImage& image) {
    const bool dated = image.kind() == LotteryKind::DrawHistory;
    std::string out = dated ? "year,week,n1,n2,n3,n4,n5,n6,bonus\n" : "row,n1,n2,n3,n4,n5,n6\n";
    // slotAreaEnd can run on to the end of the buffer when no slot has a 0 in byte 2; the minimum
    // keeps the walk out of the end slot and what lies behind it.
    const int end = std::min(slotAreaEnd(image), kEndSlotOffset);
    // 50 and above become an empty field, which importCsv reads back as 50.
    auto num = [](std::uint8_t v) { return v >= kNoNumber ? std::string() : std::to_string(v); };
    // A 5.01 file writes its two-digit year codes, a later window the
    // calendar years.
    const int start = windowStartYear(image);
    for (int off = kSlotAreaOffset; off < end; off += kSlotSize) {
        if (!slotHoldsDraw(image, off)) continue;
        if (dated)
            out += std::to_string(namedYear(slotYear(image, off), start)) + "," + std::to_string(slotWeek(image, off));
        else
            out += std::to_string(slotRowNumber(image, off));
        for (int k = 0; k < 6; ++k) out += "," + num(image[off + 2 + k]);
        if (dated) out += "," + num(image[off + 8]);
        out += "\n";
    }
    return out;
}

std::string quotedExcerpt(std::string_view s) {
    constexpr int kMostChars = 40;
    std::string out = "\"";
    int chars = 0, tail = 0;  // characters so far; continuation bytes of the last one
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Up to three continuation bytes (10xxxxxx) belong to the character before them; others
        // count as characters themselves. So even malformed text gives at most 40 * 4 = 160 bytes,
        // plus quotes and dots.
        if ((c & 0xC0) == 0x80 && chars > 0 && tail < 3) {
            ++tail;
        } else {
            // Tested only where a new character starts, so the 40th keeps all its bytes and a text
            // of exactly 40 gets no dots.
            if (chars == kMostChars) break;
            ++chars;
            tail = 0;
        }
        out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    if (i < s.size()) out += "...";
    out += '"';
    return out;
}

std::optional<int> parseWholeNumber(const std::string& s) {
    // Six digits are at most 999999, so v cannot overflow an int. Leading zeros are allowed (007
    // is 7); signs, blanks and decimal points are refused.
    if (s.empty() || s.size() > 6) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace tiplux
