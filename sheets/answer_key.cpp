/*
 * Works out an exercise's asked values step by step and writes one line of working for each.
 * answerKey picks a routine by the type's figure; the routine looks for values that are asked but
 * not yet known and hands their relations to a Working. Each value added there counts as known
 * from then on, so a later step can build on it, and the entries keep the order of the steps. The
 * results come from the exercise's stored values, not from evaluating the relations.
 */
#include "sheets/answer_key.h"

#include "runtime/format_value.h"
#include "triangle/exercise.h"
#include "triangle/exercise_types.h"
#include "triangle/ratios.h"

#include <array>
#include <cmath>
#include <optional>

namespace {

const QString Minus = QStringLiteral(" \u2212 ");
const QString Times = QStringLiteral(" \u00b7 ");
const QString Degree = QStringLiteral("\u00b0");

// The place of one value in the exercise's tables. What row 1 holds depends on the type: the
// second triangle's sides in workSimilar, the angles in workOblique.
struct Cell
{
    int row;
    int column;
};

// The oblique triangle's sides and, at the same index, the angle opposite each: BC faces alpha,
// AC faces beta, AB faces gamma.
constexpr std::array<Cell, 3> Sides{{{0, 1}, {0, 0}, {0, 2}}};
constexpr std::array<Cell, 3> Angles{{{1, 0}, {1, 1}, {1, 2}}};

QString squareRoot(const QString &inside)
{
    return QStringLiteral("\u221a(") + inside + QLatin1Char(')');
}

QString squared(const QString &text)
{
    return text + QStringLiteral("\u00b2");
}

// What the key knows of an exercise as it works it out: the given values, then each answer.
class Working
{
public:
    // The exercise is held by reference and must outlive this object. The given flags are copied,
    // so marking answers as known leaves the exercise unchanged.
    explicit Working(const Exercise &exercise) : exercise_(exercise), known_(exercise.given) {}

    bool known(Cell cell) const { return known_[cell.row][cell.column]; }
    bool asked(Cell cell) const { return exercise_.asked(cell.row, cell.column); }
    // Becomes false once the value is added, which keeps a routine from entering the same value
    // twice.
    bool open(Cell cell) const { return asked(cell) && !known(cell); }
    QString name(Cell cell) const { return exercise_.cellName(cell.row, cell.column); }
    double value(Cell cell) const { return exercise_.values[cell.row][cell.column]; }
    // The number as put into a relation: the text shown or answered, an angle in degrees.
    QString number(Cell cell) const { return shownValue(exercise_, cell.row, cell.column); }
    QString sine(Cell angle) const { return QStringLiteral("sin ") + number(angle); }
    QString sineName(Cell angle) const { return QStringLiteral("sin ") + name(angle); }

    // The relation and numbers are only text, so the caller must choose ones that lead to the
    // stored value. The answer is the bare formatted value, while the working line ends with
    // number(), which gives an angle its degree sign.
    void add(Cell cell, const QString &relation, const QString &numbers)
    {
        const QString answer = FormatValue(value(cell));
        entries_.push_back({name(cell), answer,
                            name(cell) + QStringLiteral(" = ") + relation + QStringLiteral(" = ") +
                                numbers + QStringLiteral(" = ") + number(cell)});
        known_[cell.row][cell.column] = true;
    }

    // Moves the list out, so it is to be called once, after the last add.
    std::vector<KeyEntry> entries() { return std::move(entries_); }

private:
    const Exercise &exercise_;
    CellFlags known_;
    std::vector<KeyEntry> entries_;
};

void workRightTriangle(Working &w)
{
    const Cell ac{0, 0}, bc{0, 1}, ab{0, 2};
    // The sides put in are not tested for being known: the routine relies on two of the three
    // being given. With AC = 20 and BC = 21, the line ends in √(20² + 21²) = 29.
    if (w.open(ab)) {
        w.add(ab, squareRoot(squared(w.name(ac)) + QStringLiteral(" + ") + squared(w.name(bc))),
              squareRoot(squared(w.number(ac)) + QStringLiteral(" + ") + squared(w.number(bc))));
    }
    for (const auto &[leg, other] : {std::pair{bc, ac}, std::pair{ac, bc}}) {
        if (w.open(leg)) {
            w.add(leg, squareRoot(squared(w.name(ab)) + Minus + squared(w.name(other))),
                  squareRoot(squared(w.number(ab)) + Minus + squared(w.number(other))));
        }
    }
}

void workSimilar(Working &w)
{
    // The side of triangle 2 that is given fixes the ratio of the two triangles.
    int given = 0;
    // Columns 0 and 1 are tested; if neither is known, the search stops at 2 and takes that side
    // as the given one.
    while (given < 2 && !w.known({1, given})) {
        ++given;
    }
    const Cell first{0, given}, second{1, given};
    for (int c = 0; c < 3; ++c) {
        const Cell asked{1, c}, match{0, c};
        if (w.open(asked)) {
            // Every side grows by the same factor second / first: with first = 3, second = 6 and
            // match = 4, the asked side is 4 · 6 / 3 = 8.
            w.add(asked,
                  w.name(match) + Times + w.name(second) + QStringLiteral(" / ") + w.name(first),
                  w.number(match) + Times + w.number(second) + QStringLiteral(" / ") +
                      w.number(first));
        }
    }
}

void workRatios(Working &w, const Exercise &exercise)
{
    // Each function of alpha as the quotient of two sides: cos α = AC / AB...
    constexpr std::array<std::pair<int, int>, 6> Quotients{
        {{0, 2}, {1, 2}, {1, 0}, {0, 1}, {2, 0}, {2, 1}}};
    for (int i = 0; i < 3; ++i) {
        const Cell asked{0, 3 + i};
        if (!w.open(asked)) {
            continue;
        }
        // ratioFunctions[i] must be 0 to 5. It selects a pair of row 0 columns, numerator first,
        // where 0 is AC, 1 is BC and 2 is AB: function 2 gives {1, 0}, which is BC / AC.
        const auto [top, bottom] = Quotients[exercise.ratioFunctions[i]];
        const Cell numerator{0, top}, denominator{0, bottom};
        w.add(asked, w.name(numerator) + QStringLiteral(" / ") + w.name(denominator),
              w.number(numerator) + QStringLiteral(" / ") + w.number(denominator));
    }
}

// The third angle from the other two.
bool workThirdAngle(Working &w)
{
    // The indices wrap round, so i = 1 takes angles 2 and 0 as the other two. With 50° and 60°
    // known, the third is 180° − 50° − 60° = 70°.
    for (int i = 0; i < 3; ++i) {
        const Cell third = Angles[i], one = Angles[(i + 1) % 3], two = Angles[(i + 2) % 3];
        if (w.open(third) && w.known(one) && w.known(two)) {
            w.add(third, QStringLiteral("180\u00b0") + Minus + w.name(one) + Minus + w.name(two),
                  QStringLiteral("180\u00b0") + Minus + w.number(one) + Minus + w.number(two));
            return true;
        }
    }
    return false;
}

// A side and the angle opposite it, both known: the ratio of the law of sines.
std::optional<int> knownPair(const Working &w)
{
    // The index returned serves both Sides and Angles, as the two tables run in parallel. When
    // several pairs are known, the first in table order is taken.
    for (int i = 0; i < 3; ++i) {
        if (w.known(Sides[i]) && w.known(Angles[i])) {
            return i;
        }
    }
    return std::nullopt;
}

// Adds at most one value and tells whether it did. The side and angle at `pair` must both be
// known; neither is open then, so the loops can only pick another side or angle.
bool workLawOfSines(Working &w, int pair)
{
    const Cell side = Sides[pair], angle = Angles[pair];
    for (int i = 0; i < 3; ++i) {
        if (w.open(Sides[i]) && w.known(Angles[i])) {
            w.add(Sides[i],
                  w.name(side) + Times + w.sineName(Angles[i]) + QStringLiteral(" / ") +
                      w.sineName(angle),
                  w.number(side) + Times + w.sine(Angles[i]) + QStringLiteral(" / ") +
                      w.sine(angle));
            return true;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (w.open(Angles[i]) && w.known(Sides[i])) {
            // Two sides and an angle opposite one of them allow two angles; the figure to scale
            // shows which one the triangle has.
            const QString relation = QStringLiteral("arcsin(") + w.name(Sides[i]) + Times +
                                     w.sineName(angle) + QStringLiteral(" / ") + w.name(side) +
                                     QLatin1Char(')');
            const QString numbers = QStringLiteral("arcsin(") + w.number(Sides[i]) + Times +
                                    w.sine(angle) + QStringLiteral(" / ") + w.number(side) +
                                    QLatin1Char(')');
            const QString supplement = QStringLiteral("180\u00b0") + Minus;
            // An arcsine is at most 90°, so an obtuse angle has to be written as a supplement: for
            // a stored 120° the arcsine gives 60°, and the line reads 180° − arcsin(...) = 120°.
            if (w.value(Angles[i]) > 90.0) {
                w.add(Angles[i], supplement + relation, supplement + numbers);
            } else {
                w.add(Angles[i], relation, numbers);
            }
            return true;
        }
    }
    return false;
}

// Tries the rules in a fixed order, angle sum, law of sines, then the height AD, and starts again
// from the first after each success, since a new value may open a simpler rule.
void workOblique(Working &w)
{
    const Cell ab{0, 2}, alpha{1, 0}, ad{0, 3};
    // Each step works out one value; the given values always allow one until all are known.
    for (int step = 0; step < 8; ++step) {
        if (workThirdAngle(w)) {
            continue;
        }
        // The pair is looked up afresh at each step, because the step before may have completed
        // the first one.
        if (const std::optional<int> pair = knownPair(w); pair && workLawOfSines(w, *pair)) {
            continue;
        }
        // AD is the leg next to alpha in a right triangle whose hypotenuse is AB: with AB = 10 and
        // alpha = 60°, it is 10 · cos 60° = 5.
        if (w.open(ad) && w.known(ab) && w.known(alpha)) {
            w.add(ad, w.name(ab) + Times + QStringLiteral("cos ") + w.name(alpha),
                  w.number(ab) + Times + QStringLiteral("cos ") + w.number(alpha));
            continue;
        }
        break;
    }
}

} // namespace

QString shownValue(const Exercise &exercise, int row, int column)
{
    const QString text = FormatValue(exercise.values[row][column]);
    // Row 1 alone does not mean an angle: a type whose second row holds something else gets no
    // degree sign.
    const bool angle = row == 1 && ExerciseTypes[exercise.type].secondRow == SecondRow::Angles;
    return angle ? text + Degree : text;
}

std::vector<KeyEntry> answerKey(const Exercise &exercise)
{
    Working w(exercise);
    switch (ExerciseTypes[exercise.type].figure) {
    case FigureShape::RightTriangle:
        // Exercises on ratios share the right triangle's figure, so the extra columns decide which
        // routine applies.
        if (ExerciseTypes[exercise.type].extraColumns == ExtraColumns::Ratios) {
            workRatios(w, exercise);
        } else {
            workRightTriangle(w);
        }
        break;
    case FigureShape::SimilarPair:
        workSimilar(w);
        break;
    case FigureShape::ObliqueWithHeight:
    case FigureShape::Oblique:
        workOblique(w);
        break;
    }
    return w.entries();
}
