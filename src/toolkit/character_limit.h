#pragma once
// A field's maximum length counted in characters, where QLineEdit::setMaxLength counts UTF-16 units: a name
// of emoji or of characters such as U+20BB7 would stop at half its length, or be cut inside a pair.
#include <QValidator>

class CharacterLimit : public QValidator {
    Q_OBJECT
public:
    CharacterLimit(qsizetype most, QObject* parent) : QValidator(parent), most_(most) {}
    // Cuts a longer text to the most characters and takes it: typing, pasting and setText all stop there.
    State validate(QString& input, int& pos) const override;

private:
    qsizetype most_;
};
