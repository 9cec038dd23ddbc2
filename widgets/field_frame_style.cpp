#include "widgets/field_frame_style.h"

#include <QApplication>
#include <QLineEdit>
// The page's Qt is built without the widgets the window does not have.
#if QT_CONFIG(spinbox)
#include <QAbstractSpinBox>
#endif
#if QT_CONFIG(combobox)
#include <QComboBox>
#endif
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOption>

#include <cmath>
#include <optional>

namespace {

// Full alpha matters: through a translucent brush whatever lies further down would show, and one
// colour could not describe the result.
bool solid(const QBrush &brush)
{
    return brush.style() == Qt::SolidPattern && brush.color().alpha() == 255;
}

// The colour Qt paints under `widget` before the widget paints itself, when that is one solid
// colour: the first ancestor that fills its background, with nothing in between that could paint.
std::optional<QColor> backgroundUnder(const QWidget *widget)
{
    for (const QWidget *ancestor = widget->parentWidget(); ancestor;
         ancestor = ancestor->parentWidget()) {
        // A styled background is painted by the style, so the palette does not tell its colour.
        if (ancestor->testAttribute(Qt::WA_StyledBackground)) {
            return std::nullopt;
        }
        if (ancestor->autoFillBackground()) {
            const QBrush brush = ancestor->palette().brush(ancestor->backgroundRole());
            return solid(brush) ? std::optional(brush.color()) : std::nullopt;
        }
        if (ancestor->isWindow()) {
            if (ancestor->testAttribute(Qt::WA_TranslucentBackground) ||
                ancestor->testAttribute(Qt::WA_NoSystemBackground)) {
                return std::nullopt;
            }
            const QBrush brush = ancestor->palette().brush(QPalette::Window);
            return solid(brush) ? std::optional(brush.color()) : std::nullopt;
        }
        // A plain container paints nothing; any other kind of widget might.
        if (ancestor->metaObject() != &QWidget::staticMetaObject) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The scale of a transform that maps whole units onto whole device pixels, or 0: only then is a
// panel drawn elsewhere the same, pixel for pixel, as one drawn in place.
int wholeScale(const QTransform &transform)
{
    const qreal scale = transform.m11();
    // Rotation, shear and projection rank above TxScale. A scale of 2 with an offset of (10, 4)
    // gives 2; a scale of 1.5 or an offset of 0.5 gives 0.
    if (transform.type() > QTransform::TxScale || transform.m22() != scale || scale < 1 ||
        std::floor(scale) != scale || std::floor(transform.dx()) != transform.dx() ||
        std::floor(transform.dy()) != transform.dy()) {
        return 0;
    }
    return static_cast<int>(scale);
}

void append(QString &key, quint32 value)
{
    // Low half first: 0x00012345 becomes 0x2345, then 0x0001. Each value takes exactly two
    // characters, so neighbouring values cannot run together.
    key.append(QChar(static_cast<char16_t>(value & 0xFFFF)));
    key.append(QChar(static_cast<char16_t>(value >> 16)));
}

// A combo or spin box draws its line edit's frame itself.
bool insideComboOrSpinBox(const QLineEdit *edit)
{
    // The page's Qt is built with neither.
    Q_UNUSED(edit);
#if QT_CONFIG(combobox)
    if (qobject_cast<const QComboBox *>(edit->parentWidget())) {
        return true;
    }
#endif
#if QT_CONFIG(spinbox)
    if (qobject_cast<const QAbstractSpinBox *>(edit->parentWidget())) {
        return true;
    }
#endif
    return false;
}

// Everything the panel's pixels depend on; empty when the panel cannot be cached.
QString panelKey(const QStyle *base, const QStyleOptionFrame &frame, const QPainter &painter,
                 const QWidget *widget, int ratio)
{
    const auto *edit = qobject_cast<const QLineEdit *>(widget);
    if (!edit || insideComboOrSpinBox(edit) || edit->autoFillBackground() ||
        edit->testAttribute(Qt::WA_StyledBackground) ||
        edit->testAttribute(Qt::WA_OpaquePaintEvent)) {
        return QString();
    }
    if (painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.brush().style() > Qt::SolidPattern || painter.pen().style() > Qt::SolidLine) {
        return QString();
    }
    const std::optional<QColor> background = backgroundUnder(edit);
    if (!background) {
        return QString();
    }
    QString key = QStringLiteral("kestrin1-field");
    key.reserve(key.size() + 2 * 64);
    append(key, static_cast<quint32>(reinterpret_cast<quintptr>(base)));
    append(key, static_cast<quint32>(frame.rect.width()));
    append(key, static_cast<quint32>(frame.rect.height()));
    append(key, static_cast<quint32>(ratio));
    append(key, static_cast<quint32>(frame.state));
    append(key, static_cast<quint32>(frame.direction));
    append(key, static_cast<quint32>(frame.lineWidth));
    append(key, static_cast<quint32>(frame.midLineWidth));
    append(key, static_cast<quint32>(frame.features));
    append(key, static_cast<quint32>(frame.frameShape));
    append(key, static_cast<quint32>(painter.renderHints()));
    append(key, painter.pen().color().rgba());
    append(key, static_cast<quint32>(painter.pen().style()));
    append(key, static_cast<quint32>(painter.pen().widthF() * 64));
    append(key, painter.brush().color().rgba());
    append(key, static_cast<quint32>(painter.brush().style()));
    append(key, background->rgba());
    append(key, static_cast<quint32>(frame.palette.currentColorGroup()));
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        if (role == QPalette::NoRole) {
            continue;
        }
        const QBrush &brush = frame.palette.brush(static_cast<QPalette::ColorRole>(role));
        if (brush.style() != Qt::SolidPattern) {
            return QString();
        }
        append(key, brush.color().rgba());
    }
    return key;
}

} // namespace

FieldFrameStyle::FieldFrameStyle(const QString &baseKey)
    : QProxyStyle(baseKey),
      fusion(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
{
}

void FieldFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                    QPainter *painter, const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (element != PE_PanelLineEdit || !frame || !painter || !painter->device() || !fusion) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const int ratio = wholeScale(painter->deviceTransform());
    // The order counts: wholeScale's 0 must not reach the pixmap size below.
    const QString key =
        ratio == 0 ? QString() : panelKey(baseStyle(), *frame, *painter, widget, ratio);
    if (key.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QPixmap panel;
    if (!QPixmapCache::find(key, &panel)) {
        // Drawn over the colour that lies under the field, so that copying the panel gives the
        // pixels that drawing it in place would.
        panel = QPixmap(frame->rect.size() * ratio);
        // At ratio 2 a 100 by 24 field gets 200 by 48 pixels, still drawn in the field's own
        // units.
        panel.setDevicePixelRatio(ratio);
        // Dereferencing is sound because a key that is not empty means backgroundUnder found a
        // colour.
        panel.fill(*backgroundUnder(widget));
        QPainter cached(&panel);
        cached.setRenderHints(painter->renderHints());
        cached.setPen(painter->pen());
        cached.setBrush(painter->brush());
        cached.setFont(painter->font());
        QStyleOptionFrame moved = *frame;
        // The key holds the size but not the position, so equal fields in different places share a
        // panel.
        moved.rect.moveTopLeft(QPoint(0, 0));
        QProxyStyle::drawPrimitive(element, &moved, &cached, widget);
        cached.end();
        // The local pixmap is what gets copied below, so the field is painted even if the cache
        // does not keep it.
        QPixmapCache::insert(key, panel);
        ++drawn;
    }
    // Counts the copy after a fresh drawing too: three repaints from one cached panel give 1 drawn
    // and 3 copied.
    ++copied;
    painter->drawPixmap(frame->rect.topLeft(), panel);
}

void installFieldFrameStyle()
{
    // A second call finds the style in place and does not wrap it again. The application takes
    // ownership of the new style, which builds its base from the name.
    if (!qobject_cast<FieldFrameStyle *>(QApplication::style())) {
        QApplication::setStyle(new FieldFrameStyle(QApplication::style()->name()));
    }
}
