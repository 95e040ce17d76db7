/*
 * Parses the one accepted query form in two stages. Tokenize splits the text into bare words,
 * bracketed names, stars and semicolons. ParseQuery then requires exactly seven tokens, optionally
 * followed by one semicolon, shaped as select, star, from, name, order, by, name. Any other shape,
 * an unclosed '[' or a stray ']' returns QuerySyntax carrying the whole text.
 */
#include "db/QueryText.h"

#include "db/Error.h"

#include <optional>
#include <vector>

namespace quvelin::db {

namespace {

// Only 'A' to 'Z' fold, so letters outside ASCII must match exactly.
char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// Every code unit up to the space, control characters and NUL included, counts as white space.
bool IsSpace(char16_t c) { return c <= u' '; }
// These end a bare word, so "select*from" gives three tokens: the word select, a star, and the
// word from.
bool IsDelimiter(char16_t c) { return IsSpace(c) || c == u'[' || c == u']' || c == u'*' || c == u';'; }

struct Token {
    enum Kind { Word, Bracketed, Star, Semicolon } kind;
    std::u16string text;
};

std::optional<std::vector<Token>> Tokenize(std::u16string_view s)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < s.size()) {
        const char16_t c = s[i];
        if (IsSpace(c)) {
            ++i;
        } else if (c == u'*') {
            tokens.push_back({Token::Star, {}});
            ++i;
        } else if (c == u';') {
            tokens.push_back({Token::Semicolon, {}});
            ++i;
        } else if (c == u'[') {
            // A bracketed name runs to the first ']', so it may hold spaces ("[my table]" gives my
            // table) but never a ']'.
            const size_t close = s.find(u']', i + 1);
            if (close == std::u16string_view::npos)
                return std::nullopt;
            tokens.push_back({Token::Bracketed, std::u16string(s.substr(i + 1, close - i - 1))});
            i = close + 1;
        } else if (c == u']') {
            return std::nullopt;
        } else {
            size_t end = i;
            // Only the delimiters end a word, so characters such as ',' or '.' become part of it.
            while (end < s.size() && !IsDelimiter(s[end]))
                ++end;
            tokens.push_back({Token::Word, std::u16string(s.substr(i, end - i))});
            i = end;
        }
    }
    return tokens;
}

bool IsKeyword(const Token& t, std::u16string_view keyword)
{
    return t.kind == Token::Word && SameNameIgnoringAsciiCase(t.text, keyword);
}

// A table or field name: bracketed (anything but ']'), or one bare word
// that is not itself a keyword of the query.
std::optional<std::u16string> Name(const Token& t)
{
    if (t.kind == Token::Bracketed)
        return t.text.empty() ? std::nullopt : std::optional(t.text);
    if (t.kind != Token::Word)
        return std::nullopt;
    // A bare keyword cannot be a name, but in brackets it can: "[order]" names a field called
    // order.
    for (std::u16string_view keyword : {u"select", u"from", u"order", u"by"})
        if (SameNameIgnoringAsciiCase(t.text, keyword))
            return std::nullopt;
    return t.text;
}

} // namespace

bool SameNameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

Result<ParsedQuery> ParseQuery(std::u16string_view text)
{
    const auto tokens = Tokenize(text);
    if (!tokens)
        return errors::QuerySyntax(text);
    const std::vector<Token>& t = *tokens;
    size_t n = t.size();
    // One trailing semicolon is allowed: "select * from T order by F;" has eight tokens and counts
    // as seven, while ";;" gives nine and fails.
    if (n == 8 && t[7].kind == Token::Semicolon)
        n = 7;
    if (n != 7 || !IsKeyword(t[0], u"select") || t[1].kind != Token::Star || !IsKeyword(t[2], u"from")
        || !IsKeyword(t[4], u"order") || !IsKeyword(t[5], u"by"))
        return errors::QuerySyntax(text);
    const auto table = Name(t[3]);
    const auto field = Name(t[6]);
    if (!table || !field)
        return errors::QuerySyntax(text);
    return ParsedQuery{*table, *field};
}

} // namespace quvelin::db
