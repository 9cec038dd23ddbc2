/*
 * Builds a worksheet, with its answer key, as one or two PDFs. writeSheet gets the exercises of
 * each form and turns them into blocks, whose heights are known before anything is drawn: text is
 * measured by a Canvas that has no painter. paginate gives each block a page and a top edge, and
 * paintDocument then runs the blocks' paint functions on a Canvas that does draw, adding a footer
 * to each page. Lengths are in millimetres until Canvas converts them for the device. The font
 * family is shared state, so loadSheetFaces has to run before the first text is measured.
 */
#include "sheets/sheet_document.h"

#include "figure/figure_geometry.h"
#include "runtime/format_value.h"
#include "runtime/number_settings.h"
#include "sheets/answer_key.h"
#include "triangle/exercise_set.h"
#include "triangle/exercise_types.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

namespace {

constexpr int Resolution = 1200;
// About 47.24 device units to the millimetre, so a 0.3 mm line is some 14 units wide. This holds
// only for a writer set to Resolution, as setUpWriter does.
constexpr double DevicePerMm = Resolution / 25.4;
constexpr double TopMargin = 15.0;
// The footer's lowest baseline stands this far above the page's bottom edge.
constexpr double BottomMargin = 12.0;
// The scale and its check bar, above the bottom margin, and the space kept free above them.
constexpr double FooterHeight = 12.0;
constexpr double CheckBarLength = 100.0;
constexpr double LineWidth = 0.3;
// The space between a vertex and its name.
constexpr double NameGap = 1.2;

// Returned by reference because loadSheetFaces overwrites it. The name given here stays in use
// when no face could be loaded.
QString &faceFamily()
{
    static QString family = QStringLiteral("Liberation Sans");
    return family;
}

// Measuring and painting must both take their fonts from here: a block's height is right only if
// the same face is used when it is drawn.
QFont face(double points, bool bold = false)
{
    QFont font(faceFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    // Every character the sheets write is in the faces the program carries.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setKerning(true);
    // Design metrics, not a font engine's hinted ones: the words sit alike on every platform.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPageSize pageSize(Paper paper)
{
    return QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
}

// A painter in millimetres from the page's top left, keeping the box of all it draws.
class Canvas
{
public:
    // With a null painter the canvas only measures and records. The device is needed either way,
    // since font metrics depend on its resolution. Neither pointer is owned.
    Canvas(QPainter *painter, QPaintDevice *device) : painter_(painter), device_(device) {}

    double width(const QString &text, const QFont &font) const
    {
        // The metrics are taken for the device, so a point size comes out in its units and
        // dividing by DevicePerMm gives millimetres. Nothing is recorded, so this can be called
        // freely while a page is painted.
        return QFontMetricsF(font, device_).horizontalAdvance(text) / DevicePerMm;
    }
    double ascent(const QFont &font) const
    {
        return QFontMetricsF(font, device_).ascent() / DevicePerMm;
    }
    double descent(const QFont &font) const
    {
        return QFontMetricsF(font, device_).descent() / DevicePerMm;
    }

    // Text from its baseline's left end; returns its width.
    double text(double x, double baseline, const QString &text, const QFont &font)
    {
        const double w = width(text, font);
        // The box is the font's full ascent and descent, not the ink of these letters, so two
        // texts on one baseline in one font have boxes of equal height.
        record(QRectF(x, baseline - ascent(font), w, ascent(font) + descent(font)));
        if (painter_) {
            painter_->setFont(font);
            painter_->setPen(Qt::black);
            painter_->drawText(QPointF(x, baseline) * DevicePerMm, text);
        }
        return w;
    }

    // Text wrapped at word breaks within `width`; returns its height.
    double paragraph(double x, double top, double width, const QString &text, const QFont &font)
    {
        // The height of 1e6 units is only there to be out of the way: the width alone decides the
        // wrapping, and boundingRect reports the height really used.
        const QRectF area(x * DevicePerMm, top * DevicePerMm, width * DevicePerMm, 1e6);
        const QRectF used =
            QFontMetricsF(font, device_)
                .boundingRect(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        const QRectF box(used.topLeft() / DevicePerMm, used.size() / DevicePerMm);
        record(box);
        if (painter_) {
            painter_->setFont(font);
            painter_->setPen(Qt::black);
            painter_->drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        }
        return box.height();
    }

    // Records no box, unlike text, paragraph and bar. A caller that wants the line's area kept
    // adds it with box().
    void line(QPointF from, QPointF to, double width, Qt::PenStyle style = Qt::SolidLine)
    {
        if (!painter_) {
            return;
        }
        QPen pen(Qt::black, width * DevicePerMm, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        // Round caps would lengthen each dash by half the pen's width at both ends and eat into
        // the gaps, so dashed lines get flat ones.
        if (style != Qt::SolidLine) {
            // Dashes of 2 mm with gaps of 1.2 mm, in units of the pen's width.
            pen.setCapStyle(Qt::FlatCap);
            // For a pen of 0.25 mm the pattern is 8 and 4.8 widths.
            pen.setDashPattern({2.0 / width, 1.2 / width});
        }
        painter_->setPen(pen);
        painter_->setBrush(Qt::NoBrush);
        painter_->drawLine(from * DevicePerMm, to * DevicePerMm);
    }

    // Draws the outline only and records nothing; drawFigure records one box for the whole figure
    // instead.
    void polygon(const QPolygonF &points, double width)
    {
        if (!painter_) {
            return;
        }
        painter_->setPen(
            QPen(Qt::black, width * DevicePerMm, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter_->setBrush(Qt::NoBrush);
        QPolygonF device;
        for (QPointF p : points) {
            device << p * DevicePerMm;
        }
        painter_->drawPolygon(device);
    }

    void bar(const QRectF &rect)
    {
        record(rect);
        if (painter_) {
            painter_->fillRect(QRectF(rect.topLeft() * DevicePerMm, rect.size() * DevicePerMm),
                               Qt::black);
        }
    }

    // Records an area without drawing, for things made of lines or polygons and for the room left
    // to write in.
    void box(const QRectF &rect) { record(rect); }

    // Draws without recording boxes while it lives.
    class Unrecorded
    {
    public:
        // Recording is switched back on at the end of the scope whatever it was before, so two of
        // these must not be nested on one canvas.
        explicit Unrecorded(Canvas &canvas) : canvas_(canvas) { canvas_.recording_ = false; }
        ~Unrecorded() { canvas_.recording_ = true; }
        Unrecorded(const Unrecorded &) = delete;
        Unrecorded &operator=(const Unrecorded &) = delete;

    private:
        Canvas &canvas_;
    };
    // Hands over the boxes and leaves the list empty, which is how the boxes of one page are kept
    // apart from those of the next.
    std::vector<QRectF> takeBoxes() { return std::exchange(boxes_, {}); }

private:
    void record(const QRectF &rect)
    {
        if (recording_) {
            boxes_.push_back(rect);
        }
    }

    // Null while measuring.
    QPainter *painter_;
    QPaintDevice *device_;
    std::vector<QRectF> boxes_;
    bool recording_ = true;
};

// A part of a page that is never split: its height and how it is drawn from a top edge.
struct Block
{
    // paginate relies on this alone, so it has to cover everything paint draws below the top edge.
    // Change the two together.
    double height = 0.0;
    bool startsPage = false;
    // Runs long after the function that made the block has returned, so it must hold its data by
    // value or by shared ownership, never by reference to a local.
    std::function<void(Canvas &, double left, double top)> paint;
};

// Follows the current number settings, so the instruction on the sheet names the separator in
// force when the sheet is built.
QString decimalSeparatorName()
{
    const QChar separator = CurrentNumberSettings().decimalSeparator;
    if (separator == u'.') {
        return QStringLiteral("the decimal point");
    }
    if (separator == u',') {
        return QStringLiteral("the decimal comma");
    }
    return QStringLiteral("the decimal separator \u201c%1\u201d").arg(separator);
}

// The sample 12.345 goes through FormatValue, like the scale in the footer, instead of being
// spelled out in the sentence.
QString ruleSentence()
{
    return QStringLiteral("Write each value asked for with at most three decimals and %1 "
                          "(as in %2); it counts as right when it agrees with the answer at the "
                          "hundredth.")
        .arg(decimalSeparatorName(), FormatValue(12.345));
}

Block formHeader(Canvas &measure, const QString &code, int form, double width)
{
    const QString rule = ruleSentence();
    // The sentence wraps to a number of lines that depends on the width, so its height is measured
    // now and kept for both the block's height and the rule drawn below it.
    const double ruleHeight = measure.paragraph(0, 0, width, rule, face(10));
    // Drops the box the measuring left behind; the real one is recorded when the block is painted.
    measure.takeBoxes();
    Block block;
    block.startsPage = true;
    // The first 8 and 10 mm are the title and the pupil's lines, and together they put the
    // sentence at 18 mm, the same offset as ruleTop below. The last 6 mm hold the 2.5 mm down to
    // the closing line and 3.5 mm of space after it.
    block.height = 8.0 + 10.0 + ruleHeight + 6.0;
    block.paint = [=](Canvas &canvas, double left, double top) {
        const QFont title = face(16, true);
        canvas.text(left, top + 6.0, QStringLiteral("Kestrin1 worksheet"), title);
        const QString setText = QStringLiteral("Form %1    Set %2").arg(formLetter(form), code);
        const QFont setFont = face(14, true);
        canvas.text(left + width - canvas.width(setText, setFont), top + 6.0, setText, setFont);

        // The pupil's lines: name, class and date, sharing what the labels leave of the width.
        const double baseline = top + 15.0;
        const QFont label = face(10);
        // The shares add up to 1, so the three lines use up exactly the length worked out below.
        const std::array<std::pair<QString, double>, 3> fields{{{QStringLiteral("Name"), 0.55},
                                                                {QStringLiteral("Class"), 0.2},
                                                                {QStringLiteral("Date"), 0.25}}};
        // Takes off the two gaps of 6 mm between three fields, then each label with the 2 mm after
        // it. With 180 mm of width and labels of 30 mm in all, 180 - 12 - 30 - 6 leaves 132 mm, of
        // which the first line gets 72.6.
        double lines = width - 2 * 6.0;
        for (const auto &[name, share] : fields) {
            lines -= canvas.width(name, label) + 2.0;
        }
        double x = left;
        for (const auto &[name, share] : fields) {
            x += canvas.text(x, baseline, name, label) + 2.0;
            canvas.line(QPointF(x, baseline + 0.6), QPointF(x + share * lines, baseline + 0.6),
                        0.2);
            // The room to write in, from 4 mm above the baseline to 1 mm below, which takes in the
            // line drawn at 0.6 mm.
            canvas.box(QRectF(x, baseline - 4.0, share * lines, 5.0));
            x += share * lines + 6.0;
        }
        const double ruleTop = top + 18.0;
        canvas.paragraph(left, ruleTop, width, rule, face(10));
        const double ruleBottom = ruleTop + ruleHeight + 2.5;
        canvas.line(QPointF(left, ruleBottom), QPointF(left + width, ruleBottom), 0.3);
    };
    return block;
}

// Where a vertex's name goes: under the baseline for A, C and D, above B.
QRectF vertexNameBox(Canvas &measure, QPointF vertex, const QString &name, bool above, double shift,
                     const QFont &font)
{
    const double w = measure.width(name, font);
    const double h = measure.ascent(font) + measure.descent(font);
    // The shift is a fraction of the name's own width: -0.3 moves a name 2 mm wide 0.6 mm to the
    // left of centre. y grows downwards, so a name above its vertex has to subtract its height as
    // well as the gap.
    const double x = vertex.x() - w / 2.0 + shift * w;
    const double y = above ? vertex.y() - NameGap - h : vertex.y() + NameGap;
    return QRectF(x, y, w, h);
}

struct FigureName
{
    QRectF box;
    QString text;
};

// Positions are in the figure's own space, not the page's; drawFigure adds the offset. The bounds
// can therefore begin at negative coordinates.
struct FigureDrawing
{
    std::vector<TriangleVertices> triangles;
    std::vector<FigureName> names;
    QRectF bounds;
};

// Works out triangles and names once, at the given scale in millimetres per unit, so that the
// block's layout and its painting use the same figure. The names count towards the bounds, so the
// size grows with the font as well as with the scale.
FigureDrawing layOutFigure(Canvas &measure, const Exercise &exercise, double scale)
{
    FigureDrawing figure;
    figure.triangles = figureTriangles(exercise, scale, QPointF(0, 0));
    const QFont font = face(10);
    QRectF bounds;
    auto include = [&bounds](const QRectF &r) { bounds = bounds.isNull() ? r : bounds.united(r); };
    for (const TriangleVertices &t : figure.triangles) {
        const auto &names = VertexNames[t.row];
        // A's name leans left, C's right, away from the sides that meet there.
        const std::array<std::tuple<QPointF, QString, bool, double>, 3> vertices{{
            {t.a, QString::fromUtf8(names[0]), false, -0.3},
            {t.b, QString::fromUtf8(names[1]), true, 0.0},
            {t.c, QString::fromUtf8(names[2]), false, 0.3},
        }};
        for (const auto &[point, text, above, shift] : vertices) {
            figure.names.push_back({vertexNameBox(measure, point, text, above, shift, font), text});
        }
        if (t.d) {
            figure.names.push_back(
                {vertexNameBox(measure, *t.d, QStringLiteral("D"), false, 0.0, font),
                 QStringLiteral("D")});
            include(QRectF(*t.d, QSizeF(0, 0)));
        }
        for (QPointF p : {t.a, t.b, t.c}) {
            include(QRectF(p, QSizeF(0, 0)));
        }
    }
    for (const FigureName &name : figure.names) {
        include(name.box);
    }
    // Adds 0.3 mm on every side, so width and height each grow by 0.6 mm.
    figure.bounds = bounds.adjusted(-LineWidth, -LineWidth, LineWidth, LineWidth);
    return figure;
}

// The small square of a right angle at `corner`, its sides along `first` and `second`.
void rightAngleMark(Canvas &canvas, QPointF corner, QPointF first, QPointF second)
{
    // A vector of no length gives a null point instead of a division by zero. The mark is then
    // left out, as when the foot of a height falls on a vertex.
    auto unit = [](QPointF v) {
        const double length = std::hypot(v.x(), v.y());
        return length > 0 ? v / length : QPointF();
    };
    const QPointF u = unit(first - corner), v = unit(second - corner);
    if (u.isNull() || v.isNull()) {
        return;
    }
    // At most 2.5 mm, and never more than a third of the shorter arm, so that the mark stays small
    // in a small triangle: arms of 6 and 30 mm give 2 mm.
    const double side = std::min({2.5, std::hypot((first - corner).x(), (first - corner).y()) / 3,
                                  std::hypot((second - corner).x(), (second - corner).y()) / 3});
    // Two strokes are enough, since the arms themselves form the square's other two sides.
    canvas.line(corner + u * side, corner + (u + v) * side, 0.2);
    canvas.line(corner + (u + v) * side, corner + v * side, 0.2);
}

void drawFigure(Canvas &canvas, const FigureDrawing &figure, const Exercise &exercise,
                QPointF offset)
{
    // One box stands for the whole figure, names included. The lines drawn below record none.
    canvas.box(figure.bounds.translated(offset));
    const bool right = isRightTriangle(ExerciseTypes[exercise.type].figure);
    for (const TriangleVertices &t : figure.triangles) {
        const QPointF a = t.a + offset, b = t.b + offset, c = t.c + offset;
        canvas.polygon(QPolygonF({a, b, c}), LineWidth);
        // In a right triangle the right angle is at C.
        if (right) {
            rightAngleMark(canvas, c, a, b);
        }
        if (t.d) {
            // The height and the baseline run on to its foot are drawn dashed, so that they are
            // told from the sides in black and white too.
            const QPointF d = *t.d + offset;
            canvas.line(b, d, 0.25, Qt::DashLine);
            if (t.baselineToFoot) {
                canvas.line(c, d, 0.25, Qt::DashLine);
            }
            rightAngleMark(canvas, d, a, b);
        }
    }
    const QFont font = face(10);
    // The names are inside the figure's box: they are part of it, not boxes of their own.
    const Canvas::Unrecorded inFigure(canvas);
    for (const FigureName &name : figure.names) {
        // text() wants a baseline, so the ascent is added to the box's top; this undoes what
        // vertexNameBox and text() do with the ascent.
        canvas.text(name.box.left() + offset.x(), name.box.top() + offset.y() + canvas.ascent(font),
                    name.text, font);
    }
}

// Lays out entries "name = value" or "name = ____" after a bold label, as many a line as fit.
struct Entry
{
    QString text;
    // True when a line to write on follows the text.
    bool blank;
};

constexpr double EntryGap = 6.0;
constexpr double BlankLength = 22.0;
constexpr double EntryLine = 8.0;

// Fills lines from left to right and returns how many are used, at least one even without entries.
// When `placed` is given, it receives each entry's line, from 0, and its x from the left edge of
// the area. Nothing is drawn, so the same function serves to choose a layout and to draw it.
int entryLines(Canvas &measure, const QString &label, const std::vector<Entry> &entries,
               double width, std::vector<std::pair<int, double>> *placed = nullptr)
{
    const QFont bold = face(10, true), plain = face(10);
    // Later lines start here too, so entries line up to the right of the label and not under it.
    const double start = measure.width(label, bold) + 3.0;
    double x = start;
    int line = 0;
    for (const Entry &entry : entries) {
        const double w = measure.width(entry.text, plain) + (entry.blank ? 1.5 + BlankLength : 0);
        // The first entry of a line is never moved on, however wide, or it would only leave an
        // empty line behind. With a start of 15, a width of 100 and entries of 30 mm, x is 15,
        // then 51; at 87 the third would end at 117, so it goes to 15 on the next line.
        if (x > start && x + w > width) {
            ++line;
            x = start;
        }
        if (placed) {
            placed->emplace_back(line, x);
        }
        x += w + EntryGap;
    }
    return line + 1;
}

void drawEntries(Canvas &canvas, const QString &label, const std::vector<Entry> &entries,
                 double left, double baseline, double width)
{
    std::vector<std::pair<int, double>> placed;
    // Must get the same width the block was measured with, or the entries could take more lines
    // than its height allows for.
    entryLines(canvas, label, entries, width, &placed);
    canvas.text(left, baseline, label, face(10, true));
    const QFont plain = face(10);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double y = baseline + placed[i].first * EntryLine;
        const double x = left + placed[i].second;
        const double w = canvas.text(x, y, entries[i].text, plain);
        if (entries[i].blank) {
            const QRectF blank(x + w + 1.5, y - 4.0, BlankLength, 5.0);
            canvas.box(blank);
            canvas.line(QPointF(blank.left(), y + 0.8), QPointF(blank.right(), y + 0.8), 0.2);
        }
    }
}

Block exerciseBlock(Canvas &measure, const Exercise &exercise, int number, double scale,
                    double width)
{
    std::vector<Entry> given, asked;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            // A cell that is both shown and given is printed with its value, otherwise one that is
            // asked gets a blank; a cell that is neither is left out.
            if (exercise.shown[r][c] && exercise.given[r][c]) {
                given.push_back(
                    {exercise.cellName(r, c) + QStringLiteral(" = ") + shownValue(exercise, r, c),
                     false});
            } else if (exercise.asked(r, c)) {
                asked.push_back({exercise.cellName(r, c) + QStringLiteral(" ="), true});
            }
        }
    }
    const QString givenLabel = QStringLiteral("Given:");
    const QString askedLabel = QStringLiteral("Find:");
    // Shared because std::function needs a closure that can be copied: copies of the block then
    // point to one layout, which lives as long as the last of them.
    auto figure = std::make_shared<FigureDrawing>(layOutFigure(measure, exercise, scale));
    const double figureWidth = figure->bounds.width();
    const double figureHeight = figure->bounds.height();

    // The values go right of a figure that leaves room for them on one line each, otherwise
    // under it.
    constexpr double SideGap = 10.0;
    // What is left beside the figure: 180 mm of text width and a figure of 100 mm leave 70.
    const double sideWidth = width - figureWidth - SideGap;
    const bool beside = entryLines(measure, givenLabel, given, sideWidth) == 1 &&
                        entryLines(measure, askedLabel, asked, sideWidth) == 1;
    const double entriesWidth = beside ? sideWidth : width;
    // Counted again, because under the figure the entries have the full width and may break
    // differently.
    const int givenLines = entryLines(measure, givenLabel, given, entriesWidth);
    const int askedLines = entryLines(measure, askedLabel, asked, entriesWidth);
    const double entriesHeight = (givenLines + askedLines) * EntryLine;
    measure.takeBoxes();

    const double headingHeight = 8.0;
    const double figureTop = headingHeight + 1.0;
    // Beside the figure, the values stand level with its middle, or at its top when it is low.
    const double entriesTop = beside ? figureTop + std::max(0.0, (figureHeight - entriesHeight) / 2)
                                     : figureTop + figureHeight + 4.0;
    const double entriesLeft = beside ? figureWidth + SideGap : 0.0;
    Block block;
    // Take a figure 60 mm high and two lines of values, 16 mm. Beside it the values start at 9 +
    // 22 = 31 and the block is 9 + 60 + 4 = 73 mm high; under it they start at 73 and the height
    // is 73 + 16 + 4 = 93.
    block.height =
        (beside ? figureTop + std::max(figureHeight, entriesHeight) : entriesTop + entriesHeight) +
        4.0;
    const QString heading =
        QStringLiteral("%1. %2").arg(number).arg(QString::fromUtf8(ExerciseNames[exercise.type]));
    // Keeps its own copy of the exercise along with the strings and lists, since the caller's may
    // be gone by the time the page is painted.
    block.paint = [=, exercise = exercise](Canvas &canvas, double left, double top) {
        canvas.text(left, top + 5.5, heading, face(11, true));
        // Subtracting the bounds' corner puts the figure's box, not its origin, at the left
        // margin.
        drawFigure(canvas, *figure, exercise,
                   QPointF(left, top + figureTop) - figure->bounds.topLeft());
        const double givenBaseline = top + entriesTop + 5.0;
        drawEntries(canvas, givenLabel, given, left + entriesLeft, givenBaseline, entriesWidth);
        // The values to find begin on the line after the last given one, so givenLines has to come
        // from the width used for drawing.
        drawEntries(canvas, askedLabel, asked, left + entriesLeft,
                    givenBaseline + givenLines * EntryLine, entriesWidth);
    };
    return block;
}

Block keyHeader(const QString &code, double width)
{
    Block block;
    // Keeps the key off the last page of exercises when both are in one document.
    block.startsPage = true;
    block.height = 16.0;
    block.paint = [=](Canvas &canvas, double left, double top) {
        canvas.text(left, top + 6.0, QStringLiteral("Answer key"), face(16, true));
        const QString setText = QStringLiteral("Set %1").arg(code);
        const QFont setFont = face(14, true);
        canvas.text(left + width - canvas.width(setText, setFont), top + 6.0, setText, setFont);
        canvas.line(QPointF(left, top + 10.0), QPointF(left + width, top + 10.0), 0.3);
    };
    return block;
}

constexpr double KeyLine = 5.5;
constexpr double KeyWorkingIndent = 34.0;

Block keyBlock(const Exercise &exercise, int number, const QString &formHeading, double width)
{
    const std::vector<KeyEntry> entries = answerKey(exercise);
    const double headingTop = formHeading.isEmpty() ? 0.0 : 10.0;
    Block block;
    // Needs no measuring, since each entry is held to one line. Three entries take 6.5 + 16.5 + 3
    // = 26 mm, or 36 with a form heading above.
    block.height = headingTop + 6.5 + entries.size() * KeyLine + 3.0;
    const QString heading =
        QStringLiteral("%1. %2").arg(number).arg(QString::fromUtf8(ExerciseNames[exercise.type]));
    block.paint = [=](Canvas &canvas, double left, double top) {
        if (!formHeading.isEmpty()) {
            canvas.text(left, top + 6.0, formHeading, face(13, true));
        }
        double baseline = top + headingTop + 4.5;
        canvas.text(left, baseline, heading, face(10.5, true));
        // The working starts in a column of its own, 34 mm in, and may run to the right margin.
        const double room = width - KeyWorkingIndent;
        for (const KeyEntry &entry : entries) {
            baseline += KeyLine;
            canvas.text(left + 5.0, baseline, entry.name + QStringLiteral(" = ") + entry.answer,
                        face(10, true));
            // A long line is set smaller rather than broken, so that it stays one line.
            double points = 10.0;
            // Goes down in half points and stops at 6 at the latest, so the loop ends for a
            // working of any length.
            while (points > 6.0 && canvas.width(entry.working, face(points)) > room) {
                points -= 0.5;
            }
            canvas.text(left + KeyWorkingIndent, baseline, entry.working, face(points));
        }
    };
    return block;
}

void drawFooter(Canvas &canvas, const QSizeF &page, double scale, const QString &where)
{
    const double baseline = page.height() - BottomMargin;
    const double left = PageMargin;
    const QFont font = face(9);
    const QString scaleText = QStringLiteral("1 unit = %1 mm").arg(FormatValue(scale));
    // The bar starts 4 mm after the scale's text, wherever that ends, as text() returns the width
    // it used.
    const double x = left + canvas.text(left, baseline, scaleText, font) + 4.0;
    // The check bar: 100 mm long, so that a sheet printed at another size is seen at once.
    canvas.bar(QRectF(x, baseline - 2.6, CheckBarLength, 1.4));
    canvas.text(x + CheckBarLength + 2.0, baseline, QStringLiteral("100 mm"), font);
    // The set, form and page on a line of their own above, right-aligned.
    canvas.text(page.width() - PageMargin - canvas.width(where, font), baseline - 5.0, where, font);
}

struct PlacedBlock
{
    // Counted from 0; the footer adds 1.
    int page;
    double top;
};

// Places each block on a page: a block that does not fit what is left of a page, or that starts
// a page, goes to the top of the next.
std::vector<PlacedBlock> paginate(const std::vector<Block> &blocks, double pageHeight)
{
    // On A4, 297 mm high, blocks must end by 273 mm. A block of 80 mm at 200 would reach 280 and
    // so moves to the next page.
    const double bottom = pageHeight - BottomMargin - FooterHeight;
    std::vector<PlacedBlock> placed;
    int page = 0;
    double y = TopMargin;
    for (const Block &block : blocks) {
        // The exact comparison works because y is set to TopMargin itself and only changes when a
        // height is added. A block already at the top stays there, so a first block that starts a
        // page leaves no empty one before it, and a block taller than a page is still placed.
        const bool atTop = y == TopMargin;
        if (!atTop && (block.startsPage || y + block.height > bottom)) {
            ++page;
            y = TopMargin;
        }
        placed.push_back({page, y});
        y += block.height;
    }
    return placed;
}

// The two lists run in parallel: whoever adds a block must add its place too, as paintDocument
// reads both with one index.
struct Document
{
    std::vector<Block> blocks;
    // The footer's text of each block's pages ("Set K7Q2M · Form A").
    std::vector<QString> places;
};

bool paintDocument(QPdfWriter &writer, const Document &document, const SheetOptions &options,
                   std::vector<PageBoxes> &pages)
{
    const QSizeF size = pageSize(options.paper).size(QPageSize::Millimeter);
    const std::vector<PlacedBlock> placed = paginate(document.blocks, size.height());
    // Pages never go down from block to block, so the last block is on the last page. The total
    // has to be known before painting, because the first footer already prints it.
    const int pageCount = placed.empty() ? 1 : placed.back().page + 1;
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    Canvas canvas(&painter, &writer);
    // The footer comes before takeBoxes, so that its boxes are counted with the page it stands on.
    auto finishPage = [&](int page, const QString &place) {
        drawFooter(
            canvas, size, options.scale,
            QStringLiteral("%1 \u00b7 page %2 of %3").arg(place).arg(page + 1).arg(pageCount));
        pages.push_back({size, canvas.takeBoxes()});
    };
    int page = 0;
    QString place;
    for (std::size_t i = 0; i < document.blocks.size(); ++i) {
        // The page is finished while `place` still belongs to the block before, and only then is a
        // new one begun. One newPage is enough, since paginate never moves on by more than one
        // page per block.
        if (placed[i].page != page) {
            finishPage(page, place);
            writer.newPage();
            page = placed[i].page;
        }
        place = document.places[i];
        document.blocks[i].paint(canvas, PageMargin, placed[i].top);
    }
    // The last page has no later block to finish it.
    finishPage(page, place);
    return painter.end();
}

void addForms(Document &document, Canvas &measure, const SheetOptions &options,
              const std::vector<std::vector<Exercise>> &forms)
{
    const double width = textWidth(options.paper);
    const double scale = options.scale;
    for (std::size_t f = 0; f < forms.size(); ++f) {
        const QString place =
            QStringLiteral("Set %1 \u00b7 Form %2").arg(options.code, formLetter(int(f)));
        document.blocks.push_back(formHeader(measure, options.code, int(f), width));
        document.places.push_back(place);
        for (std::size_t i = 0; i < forms[f].size(); ++i) {
            document.blocks.push_back(
                exerciseBlock(measure, forms[f][i], int(i) + 1, scale, width));
            document.places.push_back(place);
        }
    }
}

void addKey(Document &document, const SheetOptions &options,
            const std::vector<std::vector<Exercise>> &forms)
{
    const double width = textWidth(options.paper);
    const QString place = QStringLiteral("Set %1 \u00b7 Answer key").arg(options.code);
    document.blocks.push_back(keyHeader(options.code, width));
    document.places.push_back(place);
    for (std::size_t f = 0; f < forms.size(); ++f) {
        for (std::size_t i = 0; i < forms[f].size(); ++i) {
            // The form's heading is part of its first exercise's block, so a page break cannot
            // separate the two.
            const QString heading =
                i == 0 ? QStringLiteral("Form %1").arg(formLetter(int(f))) : QString();
            document.blocks.push_back(keyBlock(forms[f][i], int(i) + 1, heading, width));
            document.places.push_back(place);
        }
    }
}

// Has to run before anything is measured or painted with the writer, because font metrics and page
// coordinates depend on these settings.
void setUpWriter(QPdfWriter &writer, const SheetOptions &options, const QString &title)
{
    writer.setResolution(Resolution);
    writer.setPageSize(pageSize(options.paper));
    // Without margins the painter's origin is the corner of the paper, which is where Canvas
    // counts from; the layout keeps its own margins.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setTitle(title);
    writer.setCreator(
        QStringLiteral("kestrin1-sheets %1").arg(QCoreApplication::applicationVersion()));
}

QString openError(const QFileDevice &file)
{
    return QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
}

} // namespace

QString loadSheetFaces()
{
    QString family;
    for (const char *name : {"LiberationSans-Regular", "LiberationSans-Bold"}) {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/sheet_fonts/%1.ttf").arg(QLatin1String(name)));
        // A font that could not be added has the id -1, for which Qt returns an empty list. The
        // result is empty only if neither face gave a family, and the default name then stays.
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) {
            family = families.front();
        }
    }
    if (!family.isEmpty()) {
        faceFamily() = family;
    }
    return family;
}

SheetResult writeSheet(const SheetOptions &options, const QString &sheetPath,
                       const QString &keyPath)
{
    SheetResult result;
    std::vector<std::vector<Exercise>> forms;
    for (int f = 0; f < options.forms; ++f) {
        forms.push_back(formExercises(options.types, options.code, f, options.count));
    }

    // QSaveFile writes to a temporary file, so nothing appears under either path before commit().
    // With an empty keyPath the key's file is never opened.
    QSaveFile sheetFile(sheetPath);
    QSaveFile keyFile(keyPath);
    if (!sheetFile.open(QIODevice::WriteOnly)) {
        result.error = openError(sheetFile);
        return result;
    }
    if (!keyPath.isEmpty() && !keyFile.open(QIODevice::WriteOnly)) {
        result.error = openError(keyFile);
        sheetFile.cancelWriting();
        return result;
    }

    QPdfWriter sheetWriter(&sheetFile);
    setUpWriter(sheetWriter, options,
                QStringLiteral("Kestrin1 worksheet, set %1").arg(options.code));
    // Measures against the sheet's own writer, already set up, so heights agree with what is
    // painted later. The key's blocks need no canvas here.
    Canvas measure(nullptr, &sheetWriter);
    Document sheet;
    addForms(sheet, measure, options, forms);
    Document key;
    // Without a path of its own the key joins the sheet's document, so its pages are numbered on
    // from the forms and counted in the same total.
    addKey(keyPath.isEmpty() ? sheet : key, options, forms);
    bool painted = paintDocument(sheetWriter, sheet, options, result.sheetPages);
    if (painted && !keyPath.isEmpty()) {
        // Lives only in this scope, so the writer is gone before its file is committed.
        QPdfWriter keyWriter(&keyFile);
        setUpWriter(keyWriter, options,
                    QStringLiteral("Kestrin1 answer key, set %1").arg(options.code));
        painted = paintDocument(keyWriter, key, options, result.keyPages);
    }
    if (!painted) {
        result.error = QStringLiteral("cannot write %1: the PDF could not be made").arg(sheetPath);
        sheetFile.cancelWriting();
        keyFile.cancelWriting();
        return result;
    }
    // Both documents are fully painted by now, so a painting failure leaves neither file in place.
    if (!sheetFile.commit()) {
        result.error = openError(sheetFile);
        keyFile.cancelWriting();
        return result;
    }
    if (!keyPath.isEmpty() && !keyFile.commit()) {
        result.error = openError(keyFile);
        // The two files go together: a sheet without its key is not left behind.
        QFile::remove(sheetPath);
    }
    return result;
}
