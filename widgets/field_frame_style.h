#pragma once

#include <QProxyStyle>

// The application style, with the panel of a line edit drawn once per look into a pixmap cache
// and copied afterwards: under Fusion the antialiased rounded frame is a large part of every
// repaint of the answer fields. Other styles, and any field whose look the cache cannot tell
// apart, are drawn as the base style draws them.
class FieldFrameStyle : public QProxyStyle
{
    Q_OBJECT

public:
    explicit FieldFrameStyle(const QString &baseKey);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

    // How many panels were drawn into the cache, and how many were copied from it.
    int panelsDrawn() const { return drawn; }
    int panelsCopied() const { return copied; }

private:
    // Only Fusion's panel is cached; known once, as the base style never changes.
    bool fusion = false;
    mutable int drawn = 0;
    mutable int copied = 0;
};

// Makes the application style a FieldFrameStyle over the style in use (once).
void installFieldFrameStyle();
