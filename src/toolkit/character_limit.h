#pragma once
// A name field's maximum length counted in characters, where QLineEdit::setMaxLength counts UTF-16 units: a
// name of emoji or of characters such as U+20BB7 would stop at half its length, or be cut inside a pair. What
// is counted is the name as it is kept (plainCellText): a paste is not refused for control characters that
// the field drops.
#include <QValidator>

class CharacterLimit : public QValidator {
    Q_OBJECT
public:
    CharacterLimit(qsizetype most, QObject* parent) : QValidator(parent), most_(most) {}
    // Refuses a longer text whole. QLineEdit then takes back just the edit that went past the limit (a key
    // typed into a full field, a paste that does not fit) and keeps its undo history, which it clears when
    // a validator changes the text instead. setText is not refused: it takes the text as it is.
    State validate(QString& input, int& pos) const override;

private:
    qsizetype most_;
};
