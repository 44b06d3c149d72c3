// A one-line text: what the naming box's edit line lets through.
#pragma once

#include <QString>
#include <QValidator>

// Of a paste with line breaks only the first line is kept, and control
// characters (U+0000 to U+001F, U+007F) are dropped. `cursor`, when given,
// stands at the end of what was just inserted; what follows it stays, and
// the cursor moves with the text. Without it the text's first line is kept.
QString OneLine(const QString& text, int* cursor = nullptr);

// Keeps an edit line to OneLine, whatever is typed, pasted or dropped into it.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override
    {
        input = OneLine(input, &pos);
        return Acceptable;
    }
};
