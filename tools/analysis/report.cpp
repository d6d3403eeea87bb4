/*
 * Turns a finished Analysis into two German reports: plain text for a terminal and one HTML page
 * with inline SVG charts. Both take the heading, the note on left-out draws, the verdict and the
 * number formats from the same helpers, so a change of wording reaches both. The chart functions
 * append to the page's stream and have to be called between the section tags that htmlPage writes.
 * Test results are taken over as they stand; what is worked out here serves the display, such as
 * scales, colours and the order of pairs.
 */
#include "analysis/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "base/text_rules.h"

namespace tiplux::analysis {

namespace {

// Goes through the text once, so the "&" of a replacement is not escaped again. Working by bytes
// leaves umlauts whole, because the bytes of a longer UTF-8 character never equal one of these
// ASCII characters.
std::string html(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// The name "Anzahl" marks a plain count, so 312 reads "312-mal"; every other statistic gets its
// name in front and two decimals. The comparison is exact, so the name has to stay the same where
// the tests are made.
std::string statisticText(const TestResult& t) {
    if (t.statisticName == "Anzahl") return germanNumber(t.statistic, 0) + "-mal";
    return t.statisticName + " = " + germanNumber(t.statistic, 2);
}

std::string drawsText(int n) { return countOf(n, "Ziehung", "Ziehungen"); }

// head.last chooses the wording alone; the number shown is a.draws, the draws the analysis
// counted. The result is plain text, which the page has to pass through html().
std::string headLine(const Analysis& a, const ReportHead& head) {
    std::string s = "Auswertung von " + head.fileName + ": ";
    s += head.last > 0 ? "die letzten " + drawsText(a.draws) : drawsText(a.draws);
    if (!head.range.empty()) s += ", " + head.range;
    s += ", 6 aus " + std::to_string(a.highest);
    return s;
}

// Both reports check leftOut before they call this, so that no blank line or empty paragraph
// appears when nothing was left out.
std::string leftOutLine(const ReportHead& head) {
    if (head.leftOut == 0) return "";
    return "(" + drawsText(head.leftOut) + " mit nur fünf Zahlen nicht berücksichtigt)";
}

// Gives two p-values, because the number was picked out for being extreme: the first looks at this
// number alone, the second asks how likely it is that one of all the numbers goes this far.
std::string extremeText(const Extreme& e, int highest) {
    return std::to_string(e.number) + " (" + std::to_string(e.count) + "-mal; einzeln p = " + pText(e.single) +
           ", für eine von " + std::to_string(highest) + " Zahlen p = " + pText(e.corrected) + ")";
}

// Pairs ordered by count, most frequent first.
std::vector<std::pair<int, int>> pairsByCount(const Analysis& a) {
    // With i < j each pair is listed once: 49 numbers give 49 * 48 / 2 = 1176 pairs.
    std::vector<std::pair<int, int>> v;
    for (int i = 1; i <= a.highest; ++i)
        for (int j = i + 1; j <= a.highest; ++j) v.emplace_back(i, j);
    // The stable sort leaves pairs of equal count in numerical order, so the same data gives the
    // same report on each run.
    std::stable_sort(v.begin(), v.end(), [&](auto x, auto y) { return a.pairCount(x.first, x.second) > a.pairCount(y.first, y.second); });
    return v;
}

std::string pairText(const Analysis& a, std::pair<int, int> p) {
    return std::to_string(p.first) + "–" + std::to_string(p.second) + " (" +
           std::to_string(a.pairCount(p.first, p.second)) + ")";
}

}  // namespace

std::string germanNumber(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // A small negative value can round to zero and keep its sign: -0.04 with one decimal prints as
    // "-0.0", and the minus is dropped here. The search looks for a point, so this has to come
    // before the point becomes a comma.
    if (s == "-0" || (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)) s.erase(0, 1);
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// From 0.9999 up the value prints as 1. Below that, %.4g leaves out trailing zeros, so 0.05 gives
// "0,05"; under 1e-4 the form changes to a power of ten with two decimals, so 0.00000032 gives
// "3,20e-07".
std::string pText(double p) {
    char buf[64];
    if (p >= 0.9999) return "1";
    if (p >= 1e-4)
        std::snprintf(buf, sizeof buf, "%.4g", p);
    else
        std::snprintf(buf, sizeof buf, "%.2e", p);
    std::string s = buf;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

// Counts the tests that could be made and gathers the names of the rejected ones in one pass. The
// choice of sentence rests on a.rejectedCount, which has to agree with the rejected marks of the
// tests.
std::string verdictLine(const Analysis& a) {
    int made = 0;
    std::string names;
    for (const TestResult& t : a.tests) {
        made += t.made;
        if (t.rejected) names += (names.empty() ? "" : ", ") + t.name;
    }
    // A whole percentage is shown without decimals, others with one: a level of 0.05 gives "5",
    // 0.025 gives "2,5".
    const std::string level = germanNumber(a.level * 100, a.level * 100 == std::floor(a.level * 100) ? 0 : 1);
    const std::string how = "auf dem " + level + "-%-Niveau (Holm-Korrektur über " + std::to_string(made) +
                            (made == 1 ? " Test)" : " Tests)");
    // Has to come before the check for no rejections, which would otherwise report a fair drawing
    // although nothing was tested.
    if (made == 0) return "Ergebnis: Für einen Test sind es zu wenige Ziehungen.";
    if (a.rejectedCount == 0)
        return "Ergebnis: Kein Test spricht gegen eine faire Ziehung " + how +
               ". Was hier heiß oder kalt aussieht, liegt im Rahmen des Zufalls.";
    return "Ergebnis: " + std::string(a.rejectedCount == 1 ? "Ein Test spricht" : std::to_string(a.rejectedCount) + " Tests sprechen") +
           " gegen eine faire Ziehung " + how + ": " + names + ".";
}

// Builds the whole report in memory and returns it, ending with the verdict. Columns are padded
// with the UTF-8 helpers, because a name with umlauts has more bytes than characters.
std::string textReport(const Analysis& a, const ReportHead& head) {
    std::ostringstream o;
    o << headLine(a, head) << "\n";
    if (head.leftOut) o << leftOutLine(head) << "\n";

    o << "\nHäufigkeit der Zahlen (erwartet je Zahl " << germanNumber(a.expected, 1) << ", Streuung "
      << germanNumber(a.deviation, 1) << ")\n";
    const int perLine = 5;
    for (int n = 1; n <= a.highest; ++n) {
        // The plus is set here while a minus comes from germanNumber. A deviation of 0.04
        // therefore reads "+0,0", but -0.04 reads "0,0", since its sign is lost in rounding.
        const double dev = a.counts[n] - a.expected;
        o << padUtf8Left(std::to_string(n), 4) << ":" << padUtf8Left(std::to_string(a.counts[n]), 6) << " "
          << padUtf8Left((dev >= 0 ? "+" : "") + germanNumber(dev, 1), 7);
        // The second condition ends the last line when it is not full: 49 numbers make nine lines
        // of five and one of four.
        o << ((n % perLine == 0 || n == a.highest) ? "\n" : "   ");
    }

    o << "\nPaare (erwartet je Paar " << germanNumber(a.pairExpected, 1) << ")\n";
    const auto pairs = pairsByCount(a);
    // With fewer than four numbers there are fewer than five pairs; three numbers give just three.
    const std::size_t shown = std::min<std::size_t>(5, pairs.size());
    o << "  am häufigsten:";
    for (std::size_t i = 0; i < shown; ++i) o << " " << pairText(a, pairs[i]);
    o << "\n  am seltensten:";
    // Reads the same list from its end, rarest pair first. Since shown is at most the size, the
    // unsigned index cannot fall below zero. With fewer than ten pairs some appear in both lists.
    for (std::size_t i = 0; i < shown; ++i) o << " " << pairText(a, pairs[pairs.size() - 1 - i]);
    o << "\n";

    o << "\nHeiße Zahlen (am häufigsten gezogen)\n";
    for (const Extreme& e : a.hot) o << "  " << extremeText(e, a.highest) << "\n";
    o << "Kalte Zahlen (am seltensten gezogen)\n";
    for (const Extreme& e : a.cold) o << "  " << extremeText(e, a.highest) << "\n";

    o << "\nTests auf eine faire Ziehung\n";
    o << "  " << padUtf8Right("Test", 46) << padUtf8Left("Prüfgröße", 14) << padUtf8Left("FG", 6) << padUtf8Left("p-Wert", 11)
      << padUtf8Left("p (Holm)", 11) << "\n";
    for (const TestResult& t : a.tests) {
        o << "  " << padUtf8Right(t.name, 46);
        // A test that was not made shows its note in place of the figures, and the loop moves on
        // to the next test.
        if (!t.made) {
            o << "  nicht möglich: " << t.note << "\n";
            continue;
        }
        // Zero degrees of freedom leave the column blank but still padded, so the p-values stay
        // aligned.
        o << padUtf8Left(statisticText(t), 14) << padUtf8Left(t.degrees > 0 ? germanNumber(t.degrees, 0) : "", 6)
          << padUtf8Left(pText(t.p), 11) << padUtf8Left(pText(t.holm), 11) << (t.rejected ? "  verworfen" : "") << "\n";
    }
    o << "\n" << verdictLine(a) << "\n";
    return o.str();
}

namespace {

// Colour of a heatmap cell: blue for rarer than expected, red for more
// frequent, white at the expected count; z in standard deviations.
std::string heatColour(double z) {
    // Full colour is reached at three standard deviations, and anything beyond stays there. For z
    // = 1.5, t is 0.5, which gives red 240 and green and blue 155, or #f09b9b; z = -3 gives 55,
    // 55, 225. At t = 0 the lower branch leaves all three at 255.
    const double t = std::clamp(z / 3.0, -1.0, 1.0);
    int r = 255, g = 255, b = 255;
    if (t > 0) {
        g = b = static_cast<int>(255 - 200 * t);
        r = static_cast<int>(255 - 30 * t);
    } else {
        r = g = static_cast<int>(255 + 200 * t);
        b = static_cast<int>(255 + 30 * t);
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r, g, b);
    return buf;
}

// For SVG coordinates, which need a decimal point. The comma of germanNumber would split one
// coordinate into two.
std::string fmt(double v) { 
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// Elements painted later cover earlier ones in SVG, so the order here is band, bars, expected
// line. Each number takes 16 units across: the bar of 1 starts at x = 42, that of 49 at 810.
void frequencyChart(std::ostringstream& o, const Analysis& a) {
    const double barW = 12, gap = 4, left = 40, top = 10, height = 200;
    const double width = left + a.highest * (barW + gap) + 10;
    // The scale reaches at least three deviations above the expected count, so the band has room
    // even when all counts lie close together, and it grows if a count is higher.
    double most = a.expected + 3 * a.deviation;
    for (int n = 1; n <= a.highest; ++n) most = std::max(most, static_cast<double>(a.counts[n]));
    // Keeps the division in y() away from zero when nothing was drawn.
    most = std::max(most, 1.0);
    // SVG counts y downwards, so a count of 0 lands at 210, the foot of the chart, and the highest
    // value at 10.
    const auto y = [&](double v) { return top + height * (1 - v / most); };
    // The lower edge stops at zero, as no count can lie below: 3 expected with a deviation of 2
    // gives a band from 0 to 7.
    const double lo = std::max(0.0, a.expected - 2 * a.deviation), hi = a.expected + 2 * a.deviation;
    o << "<div class=\"chart-wrap\"><svg class=\"chart wide\" id=\"frequency-chart\" viewBox=\"0 0 " << fmt(width) << " " << fmt(top + height + 30)
      << "\" role=\"img\" aria-label=\"Häufigkeit jeder Zahl mit dem erwarteten Bereich\">\n";
    // A rectangle starts at its upper edge, so it is placed at y(hi); y(lo) is the larger
    // coordinate, which keeps the height positive.
    o << "<rect class=\"band\" x=\"" << fmt(left) << "\" y=\"" << fmt(y(hi)) << "\" width=\"" << fmt(width - left - 10)
      << "\" height=\"" << fmt(y(lo) - y(hi)) << "\"><title>erwarteter Bereich " << germanNumber(lo, 1) << " bis "
      << germanNumber(hi, 1) << "</title></rect>\n";
    for (int n = 1; n <= a.highest; ++n) {
        const double x = left + (n - 1) * (barW + gap) + gap / 2;
        const bool out = a.counts[n] < lo || a.counts[n] > hi;
        o << "<rect class=\"bar" << (out ? " outside" : "") << "\" x=\"" << fmt(x) << "\" y=\"" << fmt(y(a.counts[n]))
          << "\" width=\"" << fmt(barW) << "\" height=\"" << fmt(top + height - y(a.counts[n])) << "\"><title>Zahl " << n
          << ": " << a.counts[n] << "-mal gezogen</title></rect>\n";
        if (n == 1 || n % 5 == 0)
            o << "<text class=\"axis\" x=\"" << fmt(x + barW / 2) << "\" y=\"" << fmt(top + height + 14)
              << "\" text-anchor=\"middle\">" << n << "</text>\n";
    }
    o << "<line class=\"expected\" x1=\"" << fmt(left) << "\" x2=\"" << fmt(width - 10) << "\" y1=\"" << fmt(y(a.expected))
      << "\" y2=\"" << fmt(y(a.expected)) << "\"/>\n";
    for (double v : {0.0, a.expected}) {
        o << "<text class=\"axis\" x=\"" << fmt(left - 4) << "\" y=\"" << fmt(y(v) + 4) << "\" text-anchor=\"end\">"
          << germanNumber(v, 0) << "</text>\n";
    }
    o << "</svg></div>\n";
}

// Draws the lower triangle of a square grid, the smaller number of a pair as column and the larger
// as row, so that each pair has one cell.
void pairHeatmap(std::ostringstream& o, const Analysis& a) {
    const double cell = 10, left = 24, top = 4;
    const int N = a.highest;
    const double side = left + N * cell + 4;
    // The square root of the expected count serves as standard deviation, as for a Poisson count:
    // with 25 expected, 35 draws give z = 2. The lower bound prevents a division by zero.
    const double sd = std::sqrt(std::max(a.pairExpected, 1e-9));
    o << "<svg class=\"chart heatmap\" id=\"pair-heatmap\" viewBox=\"0 0 " << fmt(side) << " " << fmt(side + 16)
      << "\" role=\"img\" aria-label=\"Wie oft jedes Paar gezogen wurde\">\n";
    // Rows begin at 2, because no pair has 1 as its larger number, hence j - 2 in the position.
    // The pair 3 and 7 lies at x = 44, y = 54.
    for (int j = 2; j <= N; ++j)
        for (int i = 1; i < j; ++i) {
            const int c = a.pairCount(i, j);
            o << "<rect class=\"cell\" x=\"" << fmt(left + (i - 1) * cell) << "\" y=\"" << fmt(top + (j - 2) * cell)
              << "\" width=\"" << fmt(cell) << "\" height=\"" << fmt(cell) << "\" fill=\""
              << heatColour((c - a.pairExpected) / sd) << "\"><title>" << i << " und " << j << ": " << c
              << "-mal</title></rect>\n";
        }
    // The colour scale, from three standard deviations below to three above.
    const double legendX = left + N * cell * 0.55, legendY = top + 2;
    // The legend stands in the upper right, which the triangle leaves free. It uses heatColour as
    // the cells do, so a change of colours there reaches both.
    for (int z = -3; z <= 3; ++z)
        o << "<rect class=\"legend\" x=\"" << fmt(legendX + (z + 3) * cell * 1.5) << "\" y=\"" << fmt(legendY)
          << "\" width=\"" << fmt(cell * 1.5) << "\" height=\"" << fmt(cell) << "\" fill=\"" << heatColour(z) << "\"/>\n";
    o << "<text class=\"axis\" x=\"" << fmt(legendX) << "\" y=\"" << fmt(legendY + cell + 10) << "\">seltener</text>\n";
    o << "<text class=\"axis\" x=\"" << fmt(legendX + 7 * cell * 1.5) << "\" y=\"" << fmt(legendY + cell + 10)
      << "\" text-anchor=\"end\">häufiger</text>\n";
    for (int n = 1; n <= N; ++n) {
        if (n != 1 && n % 5 != 0) continue;
        // The highest number has no column, since it is never the smaller of a pair.
        if (n < N)
            o << "<text class=\"axis\" x=\"" << fmt(left + (n - 0.5) * cell) << "\" y=\"" << fmt(top + (N - 1) * cell + 12)
              << "\" text-anchor=\"middle\">" << n << "</text>\n";
        // Likewise 1 has no row. The offset n - 2 follows the rows of the cells above.
        if (n > 1)
            o << "<text class=\"axis\" x=\"" << fmt(left - 3) << "\" y=\"" << fmt(top + (n - 2) * cell + 8)
              << "\" text-anchor=\"end\">" << n << "</text>\n";
    }
    o << "</svg>\n";
}

// Expects at least one bin; htmlPage writes a note instead of calling this when there are none.
void gapHistogram(std::ostringstream& o, const Analysis& a) {
    const double barW = 14, gap = 3, left = 40, top = 10, height = 180;
    const std::size_t k = a.gaps.size();
    const double width = left + k * (barW + gap) + 10;
    // Starting at 1 keeps y() from dividing by zero. Both the observed and the expected counts
    // enter the maximum, so bars and line fit the same scale.
    double most = 1;
    for (const Bin& b : a.gaps) most = std::max({most, b.observed, b.expected});
    const auto y = [&](double v) { return top + height * (1 - v / most); };
    o << "<div class=\"chart-wrap\"><svg class=\"chart wide\" id=\"gap-histogram\" viewBox=\"0 0 " << fmt(width) << " " << fmt(top + height + 30)
      << "\" role=\"img\" aria-label=\"Abstände zwischen zwei Ziehungen einer Zahl, beobachtet und erwartet\">\n";
    std::string line;
    for (std::size_t i = 0; i < k; ++i) {
        const Bin& b = a.gaps[i];
        const double x = left + i * (barW + gap) + gap / 2;
        // A bin may gather several gap lengths; its title then names the range, while a bin of one
        // length shows a single number.
        const std::string range = b.from == b.to ? std::to_string(b.from) : std::to_string(b.from) + "–" + std::to_string(b.to);
        o << "<rect class=\"gap\" x=\"" << fmt(x) << "\" y=\"" << fmt(y(b.observed)) << "\" width=\"" << fmt(barW)
          << "\" height=\"" << fmt(top + height - y(b.observed)) << "\"><title>Abstand " << range << ": "
          << germanNumber(b.observed, 0) << "-mal, erwartet " << germanNumber(b.expected, 1) << "</title></rect>\n";
        // The points of the expected line are gathered at the middle of each bar and drawn after
        // the loop, so that the line lies over the bars.
        line += fmt(x + barW / 2) + "," + fmt(y(b.expected)) + " ";
        // Counts bins, not gap lengths: every fifth bar is labelled with the first length of its
        // bin.
        if (i % 5 == 0)
            o << "<text class=\"axis\" x=\"" << fmt(x + barW / 2) << "\" y=\"" << fmt(top + height + 14)
              << "\" text-anchor=\"middle\">" << b.from << "</text>\n";
    }
    o << "<polyline class=\"expected-line\" points=\"" << line << "\"/>\n";
    o << "<text class=\"axis\" x=\"" << fmt(left - 4) << "\" y=\"" << fmt(y(0) + 4) << "\" text-anchor=\"end\">0</text>\n";
    o << "</svg></div>\n";
}

}  // namespace

// Writes the page from top to bottom into one stream. File name, test names and notes pass through
// html(), while numbers and fixed markup go in directly.
std::string htmlPage(const Analysis& a, const ReportHead& head) {
    std::ostringstream o;
    // The style block is inline, so the policy has to allow inline styles. Its class names are
    // those the chart functions write and have to change together with them. On narrow screens the
    // result column is hidden; a rejected test can still be told by its coloured row and bold
    // name.
    o << "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         // The page loads nothing: no scripts, no pictures, no fonts.
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
         "<title>"
      << html("Auswertung " + head.fileName)
      << "</title>\n<style>\n"
         "body{font-family:system-ui,-apple-system,'Segoe UI',sans-serif;margin:0 auto;max-width:64rem;padding:1rem;"
         "color:#1d1d1d;background:#fff;line-height:1.4}\n"
         "h1{font-size:1.4rem}h2{font-size:1.15rem;margin-top:1.6rem}\n"
         ".verdict{font-weight:bold;padding:.6rem .8rem;border-left:.3rem solid #2e7d32;background:#eef6ee}\n"
         ".verdict.rejects{border-color:#c62828;background:#fdecea}\n"
         "svg.chart{width:100%;height:auto;display:block}\n"
         "svg.heatmap{max-width:40rem}\n"
         ".bar{fill:#3f6fb0}.bar.outside{fill:#c62828}.band{fill:#f4c542;opacity:.35}\n"
         ".expected{stroke:#7a5c00;stroke-width:1;stroke-dasharray:4 3}\n"
         ".gap{fill:#3f6fb0}.expected-line{fill:none;stroke:#c62828;stroke-width:2}\n"
         ".axis{font-size:9px;fill:#444}.legend{stroke:#999;stroke-width:.3}\n"
         ".note{color:#555;font-size:.9rem}\n"
         ".table-wrap,.chart-wrap{overflow-x:auto}\n"
         "table{border-collapse:collapse;width:100%;font-size:.9rem}\n"
         "th,td{border-bottom:1px solid #ccc;padding:.3rem .45rem;text-align:left;vertical-align:top}\n"
         "td.num{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}\n"
         "tr.rejected td{background:#fdecea}tr.rejected td:first-child{font-weight:bold}\n"
         "@media (max-width:40rem){body{padding:.5rem}table{font-size:.78rem}th,td{padding:.25rem}"
         "svg.wide{min-width:34rem}.result{display:none}}\n"
         "@media print{body{max-width:none;padding:0}section{break-inside:avoid}"
         "*{-webkit-print-color-adjust:exact;print-color-adjust:exact}}\n"
         "</style>\n</head>\n<body>\n";
    o << "<h1>" << html(headLine(a, head)) << "</h1>\n";
    if (head.leftOut) o << "<p class=\"note\">" << html(leftOutLine(head)) << "</p>\n";
    o << "<p class=\"verdict" << (a.rejectedCount ? " rejects" : "") << "\" id=\"verdict\">" << html(verdictLine(a))
      << "</p>\n";

    // The band named in the text is worked out as in frequencyChart, two deviations each way and
    // cut at zero, so both places have to change together. The "two or three" bars outside it
    // follow from 5 % of 49 numbers, about 2.45.
    o << "<section id=\"frequency\">\n<h2>Häufigkeit der Zahlen</h2>\n"
      << "<p class=\"note\">Jeder Balken zeigt, wie oft eine Zahl gezogen wurde. Bei einer fairen Ziehung erwartet man "
      << germanNumber(a.expected, 1) << " (gestrichelte Linie); im gelben Band (± zwei Streuungen, "
      << germanNumber(std::max(0.0, a.expected - 2 * a.deviation), 1) << " bis "
      << germanNumber(a.expected + 2 * a.deviation, 1)
      << ") liegen etwa 95 % der Zahlen. Rote Balken liegen außerhalb – bei " << a.highest
      << " Zahlen sind zwei oder drei davon ganz gewöhnlich.</p>\n";
    frequencyChart(o, a);
    o << "</section>\n";

    // The three deviations in the text are the limit at which heatColour reaches its full colour.
    o << "<section id=\"pairs\">\n<h2>Paare</h2>\n<p class=\"note\">Jedes Feld ist ein Paar (Spalte und Zeile): rot häufiger, "
         "blau seltener als erwartet ("
      << germanNumber(a.pairExpected, 1) << "-mal je Paar); die Farbe ist voll bei drei Streuungen.</p>\n";
    pairHeatmap(o, a);
    o << "</section>\n";

    o << "<section id=\"gaps\">\n<h2>Abstände</h2>\n<p class=\"note\">Wie viele Ziehungen von einer Ziehung einer Zahl bis "
         "zu ihrer nächsten vergehen (Balken), und was eine faire Ziehung erwarten lässt (rote Linie, geometrische "
         "Verteilung).</p>\n";
    if (a.gaps.empty())
        o << "<p class=\"note\">Zu wenige Ziehungen.</p>\n";
    else
        gapHistogram(o, a);
    o << "</section>\n";

    o << "<section id=\"tests\">\n<h2>Tests auf eine faire Ziehung</h2>\n<div class=\"table-wrap\">\n"
         "<table id=\"test-table\">\n<thead><tr><th>Test</th><th>Prüfgröße</th><th>FG</th><th>p-Wert</th>"
         "<th>p nach Holm</th><th class=\"result\">Ergebnis</th></tr></thead>\n<tbody>\n";
    for (const TestResult& t : a.tests) {
        o << "<tr class=\"test" << (t.rejected ? " rejected" : "") << "\"><td>" << html(t.name) << "</td>";
        // The note spans the five columns that follow the name, so the row still fills the six
        // columns of the header.
        if (!t.made) {
            o << "<td colspan=\"5\">nicht möglich: " << html(t.note) << "</td></tr>\n";
            continue;
        }
        o << "<td class=\"num\">" << html(statisticText(t)) << "</td><td class=\"num\">"
          << (t.degrees > 0 ? germanNumber(t.degrees, 0) : "") << "</td><td class=\"num\">" << html(pText(t.p))
          << "</td><td class=\"num\">" << html(pText(t.holm)) << "</td><td class=\"result\">" << (t.rejected ? "verworfen" : "unauffällig")
          << "</td></tr>\n";
    }
    o << "</tbody>\n</table>\n</div>\n<p class=\"note\">Heiße und kalte Zahlen: ";
    // The separator comes before each entry but the first, so the list needs no trimming; an empty
    // list writes nothing.
    for (std::size_t i = 0; i < a.hot.size(); ++i) o << (i ? ", " : "") << a.hot[i].number << " (" << a.hot[i].count << ")";
    o << " am häufigsten; ";
    for (std::size_t i = 0; i < a.cold.size(); ++i) o << (i ? ", " : "") << a.cold[i].number << " (" << a.cold[i].count << ")";
    o << " am seltensten. Der p-Wert der heißesten und kältesten Zahl gilt für „mindestens eine von " << a.highest
      << " Zahlen“.</p>\n</section>\n</body>\n</html>\n";
    return o.str();
}

}  // namespace tiplux::analysis
