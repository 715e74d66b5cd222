#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The checks a number field of a property dialog makes on OK: the text
// read as an unsigned or a signed decimal number, then an optional range.
struct NumberRule
{
    bool isSigned = false;
    std::optional<std::int64_t> min;
    std::optional<std::int64_t> max;

    static NumberRule Unsigned() { return {}; }
    static NumberRule Between(std::int64_t low, std::int64_t high) { return {false, low, high}; }
    static NumberRule Signed() { return {true, {}, {}}; }
};

// Reads a field's text. An unsigned field takes a leading '-' and wraps the
// number as a 32-bit unsigned value does, so a negative number fails a
// range check rather than the reading. Returns the prompt on failure.
std::optional<QString> ReadNumberField(const QString& text, const NumberRule& rule, int* value);

// "Please enter an integer between %1 and %2." with the bounds in place.
QString RangePrompt(std::int64_t low, std::int64_t high);

// "%d,%d" texts of two-point fields.
QString FormatIntPair(int a, int b);
// The number before the first comma and the one after it; nullopt for a
// text without a comma (the point keeps its value). Missing digits give 0.
std::optional<std::pair<int, int>> ParseIntPair(const QString& text);
