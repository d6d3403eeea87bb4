#include "locale_output.h"

#include <clocale>
#include <cstring>
#include <streambuf>
#include <string>

#include "base/text_rules.h"
#include "platform/locale_charset.h"

namespace tiplux::lot {

namespace {

bool localeHasUtf8() {
    // Only the character type: numbers keep the C form the CSV needs.
    std::setlocale(LC_CTYPE, "");
    return localeUsesUtf8();
}

// Length of a UTF-8 sequence cut off at the end of s (0 when s ends whole),
// so a character written in two pieces is spelled as one.
std::size_t cutOffTail(const std::string& s) {
    std::size_t i = s.size(), back = 0;
    while (i > 0 && back < 4) {
        const auto b = static_cast<unsigned char>(s[i - 1]);
        ++back;
        --i;
        if ((b & 0xC0) != 0x80) {
            const std::size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            return need > back ? back : 0;
        }
    }
    return 0;
}

}  // namespace

// A buffer in front of a stream's own: it gathers the text, and at a line's
// end or a flush hands it on spelled for the locale.
struct LocaleOutput::Spelling : std::streambuf {
    Spelling(std::ostream& stream) : stream(stream), target(stream.rdbuf(this)) {}
    ~Spelling() override {
        pass(true);
        stream.rdbuf(target);
    }

    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        pending += traits_type::to_char_type(ch);
        if (ch == '\n') pass(false);
        return ch;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pending.append(s, static_cast<std::size_t>(n));
        if (std::memchr(s, '\n', static_cast<std::size_t>(n))) pass(false);
        return n;
    }
    int sync() override {
        pass(false);
        return target->pubsync();
    }

    void pass(bool all) {
        const std::size_t keep = all ? 0 : cutOffTail(pending);
        const std::string spelled = asciiSpelled(std::string_view(pending).substr(0, pending.size() - keep));
        target->sputn(spelled.data(), static_cast<std::streamsize>(spelled.size()));
        pending.erase(0, pending.size() - keep);
    }

    std::ostream& stream;
    std::streambuf* target;
    std::string pending;
};

LocaleOutput::LocaleOutput() {
    if (localeHasUtf8()) return;
    out_ = std::make_unique<Spelling>(std::cout);
    err_ = std::make_unique<Spelling>(std::cerr);
}

LocaleOutput::~LocaleOutput() {
    if (out_) std::cout.flush();
}

}  // namespace tiplux::lot
