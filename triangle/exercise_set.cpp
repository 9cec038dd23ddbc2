/*
 * Converts between the texts that identify an exercise set and the values the program works with,
 * and derives a form's exercises from them. The parsers return nothing on bad input, and
 * parseSetCode hands back the upper-case code. setSeed folds a valid code and a form number into
 * one seed, which formExercises passes to exerciseSequence, so the same code, form and types give
 * the same test again.
 */
#include "triangle/exercise_set.h"

#include <QList>
#include <QRandomGenerator>
#include <QStringList>

#include <string_view>

namespace {

constexpr std::string_view Alphabet(SetCodeAlphabet);

// The place of `c` in the alphabet, lower case taken as upper; npos where it is not there.
std::size_t codeDigit(QChar c)
{
    const char16_t upper = c.toUpper().unicode();
    // Without the range check the cast would cut Ł (U+0141) down to 0x41 and accept it as A.
    return upper < 128 ? Alphabet.find(static_cast<char>(upper)) : std::string_view::npos;
}

} // namespace

std::optional<QString> parseSetCode(QStringView text)
{
    if (text.size() != SetCodeLength) {
        return std::nullopt;
    }
    for (QChar c : text) {
        if (codeDigit(c) == std::string_view::npos) {
            return std::nullopt;
        }
    }
    return text.toString().toUpper();
}

QString newSetCode()
{
    QString code;
    for (int i = 0; i < SetCodeLength; ++i) {
        const auto digit = QRandomGenerator::system()->bounded(int(Alphabet.size()));
        code.append(QLatin1Char(Alphabet[digit]));
    }
    return code;
}

QString formLetter(int form)
{
    if (form < 0 || form >= MostForms) {
        return QString();
    }
    return QString(QLatin1Char(char('A' + form)));
}

std::optional<int> parseFormLetter(QStringView text)
{
    if (text.size() != 1) {
        return std::nullopt;
    }
    const char16_t upper = text.front().toUpper().unicode();
    if (upper < u'A' || upper >= u'A' + MostForms) {
        return std::nullopt;
    }
    return int(upper - u'A');
}

std::optional<TypeSelection> parseTypeList(QStringView text)
{
    TypeSelection ticked{};
    if (text.isEmpty()) {
        return std::nullopt;
    }
    for (QStringView item : text.split(u',')) {
        const QStringView number = item.trimmed();
        // One digit is enough while type numbers stay below ten; an empty item, as in "0,,3",
        // fails the size test.
        if (number.size() != 1 || number.front() < u'0' ||
            number.front().unicode() >= u'0' + ExerciseTypeCount) {
            return std::nullopt;
        }
        bool &tick = ticked[number.front().unicode() - u'0'];
        if (tick) {
            return std::nullopt;
        }
        tick = true;
    }
    return ticked;
}

QString typeListText(const TypeSelection &ticked)
{
    QStringList numbers;
    for (int type = 0; type < ExerciseTypeCount; ++type) {
        if (ticked[type]) {
            numbers.append(QString::number(type));
        }
    }
    return numbers.join(u',');
}

std::uint32_t setSeed(QStringView code, int form)
{
    // The code read as a number in its alphabet's base, then the form: one seed for each form
    // of each code, 31^5 * 26 of them, below 2^32.
    std::uint32_t value = 0;
    for (QChar c : code) {
        value = value * std::uint32_t(Alphabet.size()) + std::uint32_t(codeDigit(c));
    }
    // Digits count from 0 in the alphabet: "22223" is 1, so its form 1 gets 1 * 26 + 1 = 27. A
    // form of 26 would collide with form 0 of the next code.
    return value * MostForms + std::uint32_t(form);
}

std::vector<Exercise> formExercises(const TypeSelection &ticked, QStringView code, int form,
                                    int count)
{
    return exerciseSequence(setSeed(code, form), ticked, count);
}
