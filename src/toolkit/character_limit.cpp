#include "toolkit/character_limit.h"

#include "toolkit/text_functions.h"

QValidator::State CharacterLimit::validate(QString& input, int&) const {
    return characterCount(plainCellText(input)) <= most_ ? Acceptable : Invalid;
}
