// The analysis as the data tool shows it: a text report for the terminal
// and one self-contained HTML page (inline SVG, no scripts, nothing loaded
// from anywhere), both German.
#pragma once

#include <string>

#include "analysis/fairness.h"

namespace tiplux::analysis {

struct ReportHead {
    std::string fileName;
    std::string range;      // e.g. "Woche 41 / 1955 bis Woche 52 / 1999"
    int last = 0;           // --last N, 0 for all draws
    int leftOut = 0;        // draws of five numbers, not analysed
};

// A number in German notation: decimals after a comma.
std::string germanNumber(double v, int decimals);
// A p-value: four significant digits, small ones in powers of ten ("3,2e-07").
std::string pText(double p);
// The closing sentence: whether any test rejects a fair drawing.
std::string verdictLine(const Analysis& a);

std::string textReport(const Analysis& a, const ReportHead& head);
std::string htmlPage(const Analysis& a, const ReportHead& head);

}  // namespace tiplux::analysis
