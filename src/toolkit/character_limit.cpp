#include "toolkit/character_limit.h"

#include "toolkit/text_functions.h"

#include <algorithm>

QValidator::State CharacterLimit::validate(QString& input, int& pos) const {
    const qsizetype excess = characterCount(input) - most_;
    if (excess <= 0) return Acceptable;
    qsizetype at = std::clamp<qsizetype>(pos, 0, input.size());
    if (at > 0 && at < input.size() && input[at - 1].isHighSurrogate() && input[at].isLowSurrogate()) ++at;
    // What was typed or pasted ends at the cursor, and that is what is cut, as a maximum length cuts it: a
    // full field takes no more, rather than losing its end. setText leaves the cursor at the end.
    const QString before = input.left(at);
    const QString kept = leftCharacters(before, std::max<qsizetype>(characterCount(before) - excess, 0));
    input = leftCharacters(kept + input.mid(at), most_);
    pos = int(std::min(kept.size(), input.size()));
    return Acceptable;
}
