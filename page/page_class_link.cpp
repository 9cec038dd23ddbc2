#include "page/page_class_link.h"

#include "app/kestrin1.h"
#include "runtime/random.h"
#include "triangle/exercise_set.h"

#include <QAction>
#include <QStringList>

#include <emscripten/val.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace {

QString linkLine;

// A parameter of the page's address: how often the query gives it, and its first value.
struct Parameter
{
    int count = 0;
    QString text;
};

Parameter parameter(const emscripten::val &query, const char *name)
{
    const emscripten::val values = query.call<emscripten::val>("getAll", std::string(name));
    Parameter found;
    found.count = values["length"].as<int>();
    if (found.count > 0) {
        found.text = QString::fromStdString(values[0].as<std::string>());
    }
    return found;
}

struct ClassLink
{
    TypeSelection ticked{};
    QString code;
    int form = 0;
};

// Whatever the address holds, quoted on one line and short enough to read. Put into a message
// with one arg() for all its parts, so that a "%1" in it stays as it is.
QString quoted(QString text)
{
    constexpr int Longest = 24;
    text = text.simplified();
    if (text.size() > Longest) {
        const int end = text[Longest - 1].isHighSurrogate() ? Longest - 1 : Longest;
        text = text.left(end) + u'…';
    }
    return u'"' + text + u'"';
}

// The set the link names, or what is wrong with it.
std::variant<ClassLink, QString> readLink(const Parameter &types, const Parameter &code,
                                          const Parameter &form)
{
    for (const auto &[given, name] :
         {std::pair{&types, "types"}, std::pair{&code, "code"}, std::pair{&form, "form"}}) {
        if (given->count > 1) {
            return QStringLiteral("The class link gives its %1 more than once")
                .arg(QLatin1String(name));
        }
    }
    ClassLink link;
    if (types.count == 0) {
        return QStringLiteral("The class link gives no exercise types");
    }
    if (const auto ticked = parseTypeList(types.text)) {
        link.ticked = *ticked;
    } else {
        return QStringLiteral("The class link's types %1 are not a list of the exercise types 0 "
                              "to %2")
            .arg(quoted(types.text), QString::number(ExerciseTypeCount - 1));
    }
    if (code.count == 0) {
        return QStringLiteral("The class link gives no set code");
    }
    if (const auto parsed = parseSetCode(code.text)) {
        link.code = *parsed;
    } else {
        return QStringLiteral("The class link's code %1 is not a set code of %2 letters and "
                              "digits")
            .arg(quoted(code.text), QString::number(SetCodeLength));
    }
    if (form.count > 0) {
        if (const auto parsed = parseFormLetter(form.text)) {
            link.form = *parsed;
        } else {
            return QStringLiteral("The class link's form %1 is not a letter from %2 to %3")
                .arg(quoted(form.text), formLetter(0), formLetter(MostForms - 1));
        }
    }
    return link;
}

} // namespace

void startClassLink(TfKestrin &window)
{
    const emscripten::val query = emscripten::val::global("URLSearchParams")
                                      .new_(emscripten::val::global("location")["search"]);
    const Parameter types = parameter(query, "types");
    const Parameter code = parameter(query, "code");
    const Parameter form = parameter(query, "form");
    if (types.count == 0 && code.count == 0 && form.count == 0) {
        return;
    }
    const auto link = readLink(types, code, form);
    if (const QString *wrong = std::get_if<QString>(&link)) {
        linkLine = *wrong + QStringLiteral("; the page starts with its usual exercises.");
        return;
    }
    const ClassLink &set = std::get<ClassLink>(link);

    // Ticked as the pupil ticks them, so that the menu shows the set's types.
    const std::array<QAction *, ExerciseTypeCount> items{window.mExercises1, window.mExercises2,
                                                         window.mExercises3, window.mExercises4,
                                                         window.mExercises5};
    QStringList names;
    for (int type = 0; type < ExerciseTypeCount; ++type) {
        if (window.exerciseTypes()[type] != set.ticked[type]) {
            items[type]->trigger();
        }
        if (set.ticked[type]) {
            names.append(QString::fromUtf8(ExerciseNames[type]));
        }
    }

    // In place of the clock's seed the window took; after the window's own Test > New, so that
    // every new test is the set again from its first exercise.
    const std::uint32_t seed = setSeed(set.code, set.form);
    RandSeed(seed);
    QObject::connect(window.mTestNew, &QAction::triggered, &window, [seed] { RandSeed(seed); });

    const QString which = QStringLiteral("set %1, form %2").arg(set.code, formLetter(set.form));
    linkLine = QStringLiteral("Set %1, form %2: %3.")
                   .arg(set.code, formLetter(set.form), names.join(QStringLiteral(", ")));
    emscripten::val document = emscripten::val::global("document");
    const QString title = QString::fromStdString(document["title"].as<std::string>());
    document.set("title", (title + QStringLiteral(": ") + which).toStdString());
}

QString classLinkLine()
{
    return linkLine;
}
