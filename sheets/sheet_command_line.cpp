/*
 * Turns the program's arguments into a CommandLine: an action, the sheet options and the file
 * names. The parser first splits the arguments, then help and version are answered, and after that
 * each option is checked in turn, the first refusal ending the work with an error text. The paper
 * is settled before the scale, whose default and upper limit depend on it. The file names come
 * last and decide between writing a PDF and opening the window.
 */
#include "sheets/sheet_command_line.h"

#include "runtime/format_value.h"
#include "triangle/exercise_set.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cmath>
#include <optional>

namespace {

// A whole number in [low, high] or none.
std::optional<int> wholeNumber(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // toInt clears ok for an empty text, for "3.5" and for a number too large for an int, so these
    // are refused along with values outside the range.
    if (!ok || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// A scale with a point or with the locale's separator.
std::optional<double> decimalNumber(const QString &text, const QLocale &locale)
{
    bool ok = false;
    // The form with a point is tried first, so "1.234" is 1.234 even in a locale where the point
    // groups thousands. "2,5" fails here and is left to the locale.
    double value = text.trimmed().toDouble(&ok);
    if (!ok) {
        value = locale.toDouble(text.trimmed(), &ok);
    }
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments, const QLocale &locale)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes worksheets of triangle exercises with figures to true scale, and "
                       "their answer key, as PDF. Without -o it opens its window."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Shows the program's version."));
    const QCommandLineOption types(
        QStringLiteral("types"),
        QStringLiteral("The exercise types by number, e.g. 0,3,4: 0 Pythagorean theorem, 1 Similar "
                       "right triangles, 2 Trigonometric ratios, 3 Oblique triangles, 4 Law of "
                       "sines (default 0)."),
        QStringLiteral("list"));
    const QCommandLineOption count(QStringLiteral("count"),
                                   QStringLiteral("Exercises on a sheet, %1 to %2 (default 10).")
                                       .arg(FewestExercises)
                                       .arg(MostExercises),
                                   QStringLiteral("n"));
    const QCommandLineOption forms(
        QStringLiteral("forms"),
        QStringLiteral("Forms, lettered A, B, C..., 1 to %1 (default 1).").arg(MostForms),
        QStringLiteral("n"));
    const QCommandLineOption code(
        QStringLiteral("code"),
        QStringLiteral("The set code, %1 characters of %2 (default a new one).")
            .arg(SetCodeLength)
            .arg(QLatin1String(SetCodeAlphabet)),
        QStringLiteral("code"));
    // The help names the result of the same defaultPaper call that fills the option below, so the
    // two agree.
    const QCommandLineOption paper(QStringLiteral("paper"),
                                   QStringLiteral("a4 or letter (default the locale's: %1).")
                                       .arg(paperName(defaultPaper(locale)).toLower()),
                                   QStringLiteral("paper"));
    const QCommandLineOption scale(
        QStringLiteral("scale"),
        QStringLiteral("Millimetres per length unit of the figures (default the largest whole or "
                       "half millimetre at which the widest figure fits the page)."),
        QStringLiteral("mm"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The PDF to write."), QStringLiteral("file"));
    const QCommandLineOption key(
        QStringLiteral("key"),
        QStringLiteral("The answer key in this PDF instead of after the forms."),
        QStringLiteral("file"));
    parser.addOptions({help, version, types, count, forms, code, paper, scale, output, key});

    CommandLine result;
    // Fills the shared result and returns a copy, so that a refusal is a single return statement.
    // Options read before the refusal stay filled in.
    auto fail = [&result](const QString &text) {
        result.action = CommandLine::Action::Error;
        result.text = text;
        return result;
    };
    // parse, unlike process, neither prints nor exits, which leaves the reaction to the caller. It
    // takes the first argument to be the program's name and skips it.
    if (!parser.parse(arguments)) {
        return fail(parser.errorText());
    }
    // Answered before any value is checked, so "--help --count x" still shows the help. An unknown
    // option has already failed in parse.
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        result.text = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return fail(QStringLiteral("unexpected argument \"%1\": the PDF is named with -o")
                        .arg(parser.positionalArguments().front()));
    }

    // A reference into result, so what is set here is returned with it. Where types, count or
    // forms is not given, the value SheetOptions starts with stays.
    SheetOptions &options = result.options;
    options.paper = defaultPaper(locale);
    if (parser.isSet(types)) {
        const std::optional<TypeSelection> ticked = parseTypeList(parser.value(types));
        if (!ticked) {
            return fail(QStringLiteral("--types \"%1\": give the exercise types by their numbers 0 "
                                       "to 4, separated by commas, each once")
                            .arg(parser.value(types)));
        }
        options.types = *ticked;
    }
    // An option given more than once counts with its last value: "--count 5 --count 8" asks for 8.
    if (parser.isSet(count)) {
        const std::optional<int> n =
            wholeNumber(parser.value(count), FewestExercises, MostExercises);
        if (!n) {
            return fail(QStringLiteral("--count \"%1\": a sheet holds %2 to %3 exercises")
                            .arg(parser.value(count))
                            .arg(FewestExercises)
                            .arg(MostExercises));
        }
        options.count = *n;
    }
    if (parser.isSet(forms)) {
        const std::optional<int> n = wholeNumber(parser.value(forms), 1, MostForms);
        if (!n) {
            return fail(QStringLiteral("--forms \"%1\": a set has 1 to %2 forms")
                            .arg(parser.value(forms))
                            .arg(MostForms));
        }
        options.forms = *n;
    }
    // A code that cannot be read is refused, not replaced by a new one, since the sheet would then
    // silently belong to another set.
    if (parser.isSet(code)) {
        const std::optional<QString> parsed = parseSetCode(parser.value(code));
        if (!parsed) {
            return fail(QStringLiteral("--code \"%1\": a set code is %2 characters of %3")
                            .arg(parser.value(code))
                            .arg(SetCodeLength)
                            .arg(QLatin1String(SetCodeAlphabet)));
        }
        options.code = *parsed;
    } else {
        options.code = newSetCode();
    }
    if (parser.isSet(paper)) {
        // Case and surrounding blanks do not matter for the comparison, but the error text quotes
        // the value as it was typed.
        const QString name = parser.value(paper).trimmed().toLower();
        if (name == QLatin1String("a4")) {
            options.paper = Paper::A4;
        } else if (name == QLatin1String("letter")) {
            options.paper = Paper::Letter;
        } else {
            return fail(QStringLiteral("--paper \"%1\": the paper is a4 or letter")
                            .arg(parser.value(paper)));
        }
    }
    // Must follow the choice of paper. This default stands when --scale is absent, and is not put
    // through the range test below.
    options.scale = defaultScale(options.paper);
    if (parser.isSet(scale)) {
        const std::optional<double> mm = decimalNumber(parser.value(scale), locale);
        // Cut down to hundredths, not rounded: a limit of 6.789 becomes 6.78, so no accepted scale
        // lies above the real limit.
        const double largest = std::floor(largestScale(options.paper) * 100.0) / 100.0;
        if (!mm || *mm < SmallestScale || *mm > largest) {
            return fail(QStringLiteral("--scale \"%1\": the scale is %2 to %3 mm per unit on %4, "
                                       "so that the widest figure fits the page")
                            .arg(parser.value(scale), FormatValue(SmallestScale),
                                 FormatValue(largest), paperName(options.paper)));
        }
        options.scale = *mm;
    }

    result.output = parser.value(output);
    result.key = parser.value(key);
    // value() is empty both for an absent option and for one given an empty name, so isSet is
    // needed to tell them apart.
    if (parser.isSet(output) && result.output.isEmpty()) {
        return fail(QStringLiteral("-o needs the name of the PDF to write"));
    }
    // Tested before the empty name, so a key without -o gets this message whatever its value.
    if (parser.isSet(key) && !parser.isSet(output)) {
        return fail(
            QStringLiteral("--key \"%1\" needs -o, the sheet to write with it").arg(result.key));
    }
    if (parser.isSet(key) && result.key.isEmpty()) {
        return fail(QStringLiteral("--key needs the name of the PDF to write"));
    }
    // Absolute paths are compared so that a relative name and the full path of the same file count
    // as one. Links are not followed.
    if (parser.isSet(key) &&
        QFileInfo(result.key).absoluteFilePath() == QFileInfo(result.output).absoluteFilePath()) {
        return fail(
            QStringLiteral("--key \"%1\" is the sheet itself: name another file").arg(result.key));
    }
    // Without -o the options have still been read and checked, and they go back with the Window
    // action.
    result.action = parser.isSet(output) ? CommandLine::Action::Write : CommandLine::Action::Window;
    return result;
}
