/*
 * Pins the text rules the rest of the program builds on: numbers to text and back, rounding,
 * cutting and padding, case, and the conversions between UTF-8, code page 437 and plain ASCII. The
 * tests call free functions that share no state, so they can run in any order. Literals in this
 * source are UTF-8; cp() turns them into one byte per character wherever a rule works on code page
 * text.
 */
#include <gtest/gtest.h>

#include "base/text_rules.h"

using namespace tiplux;

TEST(TextRules, NumberTextsHaveALeadingBlankOrMinus) {
    EXPECT_EQ(numText(0), " 0");
    EXPECT_EQ(numText(53), " 53");
    EXPECT_EQ(numText(-7), "-7");
    // The blank that numText puts before a number becomes the padding of a one-digit number: " 7"
    // is kept whole, while " 49" loses it.
    EXPECT_EQ(lastTwo(numText(7)), " 7");
    EXPECT_EQ(lastTwo(numText(49)), "49");
    EXPECT_EQ(numTextReal(0.5), " .5");
    EXPECT_EQ(numTextReal(2.25), " 2.25");
    EXPECT_EQ(numTextReal(-3), "-3");
}

TEST(TextRules, ReadingANumberTakesTheLeadingNumericPart) {
    struct Case { const char* text; double value; } cases[] = {
        {"", 0}, {"abc", 0}, {"  42", 42}, {"4 2", 42}, {"12abc", 12}, {"-5", -5},
        {"3.5x", 3.5}, {"1e2", 100}, {"7e", 7}, {"+8", 8}, {".", 0},
    };
    // Reading stops at the first character that cannot continue the number, so "7e" gives 7
    // because no exponent follows; text without a leading number gives 0.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(textValue(c.text), c.value) << c.text;
}

TEST(TextRules, RoundingGoesHalfToEven) {
    EXPECT_EQ(roundHalfEven(16.5), 16);
    EXPECT_EQ(roundHalfEven(17.5), 18);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(2.6), 3);
    // The same rounding applies to numbers read from text: 2.5 lies halfway and goes to the even
    // 2.
    EXPECT_EQ(textNumber("2.5"), 2);
}

TEST(TextRules, CuttingPaddingAndFields) {
    EXPECT_EQ(padLeft("7", 3), "  7");
    // Text that is too long loses its left end, so the last digits of a number survive;
    // padUtf8Right further down leaves such text uncut.
    EXPECT_EQ(padLeft("12345", 3), "345");
    EXPECT_EQ(padRight("ab", 4), "ab  ");
    // Positions count from 1 here, whereas findNoCase counts from 0.
    EXPECT_EQ(midChars("abcdef", 2, 3), "bcd");
    EXPECT_EQ(midChars("abc", 5, 1), "");
    EXPECT_EQ(rightChars("abc", 5), "abc");
    EXPECT_EQ(fixedField("Titel").size(), 32u);
    EXPECT_EQ(trimField(fixedField("Titel")), "Titel");
    // The explicit length 7 is needed to get past the zero byte inside the literal; trimField ends
    // the text at that byte.
    EXPECT_EQ(trimField(std::string("ab\0cd  ", 7)), "ab");
    EXPECT_EQ(trimWhiteSpace(" \t12\t \r"), "12");
    EXPECT_EQ(trimWhiteSpace("a b"), "a b");
    EXPECT_EQ(trimWhiteSpace(" \r\t"), "");
}

TEST(TextRules, UpperCaseTouchesOnlyAsciiLetters) {
    EXPECT_EQ(upperCase(cp("wie oft gezogen äöü")), cp("WIE OFT GEZOGEN äöü"));
    EXPECT_EQ(findNoCase("Datei speichern ...", "SPEICHERN"), 6u);
}

TEST(TextRules, GermanCaseFoldsTheUmlautsToo) {
    EXPECT_EQ(upperCaseGerman(cp("Fünf Zähler ö")), cp("FÜNF ZÄHLER Ö"));
    EXPECT_EQ(lowerCaseGerman(cp("FÜNF ZÄHLER Ö")), cp("fünf zähler ö"));
    EXPECT_EQ(upperCaseGerman(cp("ß é 1")), cp("ß é 1"));  // other bytes stay
}

TEST(TextRules, Cp437RoundTripsEveryCode) {
    // Code 0 is left out of the round trip.
    for (int c = 1; c < 256; ++c) {
        std::string one(1, static_cast<char>(c));
        std::string back = cp(toUtf8(one, true));
        EXPECT_EQ(back, one) << c;
    }
    EXPECT_EQ(cp("äöüÄÖÜß▒═"), "\x84\x94\x81\x8e\x99\x9a\xe1\xb1\xcd");
    EXPECT_EQ(cp("€"), "?");
    EXPECT_EQ(cp("β⌂"), "\xe1\x7f");  // beta shares the sharp s; the house is 127
    EXPECT_EQ(toUtf8("\x04", true), "♦");
}

TEST(TextRules, Utf8TextIsPaddedByItsCharactersNotItsBytes) {
    EXPECT_EQ(utf8Columns("Heißeste Zahl"), 13u);
    EXPECT_EQ(utf8Columns("80 × 25"), 7u);
    EXPECT_EQ(padUtf8Right("Läufe", 7), "Läufe  ");
    EXPECT_EQ(padUtf8Left("ä", 3), "  ä");
    EXPECT_EQ(padUtf8Right("zu lang", 3), "zu lang");
}

TEST(TextRules, PlainAsciiKeepsScreenColumnsAndSpellsMessagesOut) {
    struct Case { const char* utf8; const char* cells; const char* spelled; } cases[] = {
        {"Größe ändern", "Grose andern", "Groesse aendern"},
        {"Übersicht Äpfel Öl", "Ubersicht Apfel Ol", "Uebersicht Aepfel Oel"},
        {"┌─┐│╔═╗", "+-+|+=+", "+-+|+=+"},
        {"░▒▓", ".:#", ".:#"},
        {"½ ±", "? ?", "1/2 +/-"},
    };
    for (const Case& c : cases) {
        std::string cells;
        // One code page byte gives exactly one cell, so columns keep their width: "ß" becomes "s"
        // here but "ss" when spelled out.
        for (char b : cp(c.utf8)) cells += asciiCell(static_cast<std::uint8_t>(b));
        EXPECT_EQ(cells, c.cells) << c.utf8;
        EXPECT_EQ(asciiSpelled(c.utf8), c.spelled) << c.utf8;
    }
    // Signs the messages use beside the page's own, and bytes of no UTF-8.
    EXPECT_EQ(asciiSpelled("80 × 25 – „ok“ ‚ja‘ …"), "80 x 25 - \"ok\" 'ja' ...");
    // The literal is split because "\xffb" would be read as one longer hexadecimal escape.
    EXPECT_EQ(asciiSpelled("a\xff" "b\n"), "a?b\n");
    for (int code = 1; code < 256; ++code) {
        const char cell = asciiCell(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(cell >= 0x20 && cell < 0x7F) << code;
        std::string one;
        appendUtf8(one, cp437ToUnicode(static_cast<std::uint8_t>(code)));
        for (char b : asciiSpelled(one)) EXPECT_TRUE(b >= 0x20 && b < 0x7F) << code;
    }
}
