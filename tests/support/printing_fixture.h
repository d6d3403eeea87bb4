// The program state on a printer that fails as a test says (SAMSTAG.LOT and
// the other files in the folder, the menus loaded), with what the printing
// tests compare printouts with.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/menu_table.h"
#include "base/text_rules.h"
#include "support/program_support.h"

namespace tiplux::testing {

class PrintingFixture : public ::testing::Test, protected BasicAppFixture<FailingPrinter> {
protected:
    // The margin in front of every printed report line.
    static inline const std::string m = std::string(10, ' ');

    void load(const std::string& name) { tiplux::testing::loadFile(app, name); }
    void setTip(const std::vector<int>& numbers) {
        app.tip = TipSet{};
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            app.tip.tipList[i] = numbers[i];
            app.tip.marked[static_cast<std::size_t>(numbers[i])] = 1;
        }
        app.tip.markedCount = static_cast<int>(numbers.size());
    }
    std::vector<std::string> printedUtf8() const {
        std::vector<std::string> out;
        for (const std::string& l : p.printed) out.push_back(toUtf8(l));
        return out;
    }
    // The five lines every header of SAMSTAG.LOT (empty history) starts with.
    static std::vector<std::string> samstagHeader(const std::string& centredTitleLine, std::size_t rule,
                                                  const std::string& status = "Stand: 40 / 55") {
        return {centredTitleLine, m + std::string(rule, '='),
                m + "Datei: SAMSTAG.LOT *** Samstag-Lotto 6 aus 49 ***", m + status, ""};
    }
    static std::vector<std::string> numbered(int count, const std::string& prefix) {
        std::vector<std::string> lines{""};
        for (int i = 1; i < count; ++i) lines.push_back(prefix + std::to_string(i));
        return lines;
    }
    static std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

}  // namespace tiplux::testing
