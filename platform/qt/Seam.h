// The test seam's state, read by the boxes, the random source and the clock.
#pragma once

#include <cstdint>
#include <QString>
#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/TestSeam.h"

struct SeamState {
    bool enabled = false;
    bool realBoxes = false;
    std::deque<std::variant<std::optional<std::u16string>, int>> answers;
    std::vector<TestSeam::ShownBox> boxes;
    bool randomScripted = false;
    std::deque<int> randomValues;
    std::size_t randomDraws = 0;
    std::vector<std::uint32_t> seeds;
    std::optional<std::int64_t> clock;
    std::exception_ptr pending;  // thrown inside a Qt event, rethrown to the test
};

SeamState& Seam();

// Text a test types, kept whole: QString::fromStdU16String would drop a
// leading U+FEFF as if it were a byte-order mark.
inline QString Typed(const std::u16string& text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}
