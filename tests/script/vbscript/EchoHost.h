// A WScript-like host object for tests: Echo records its arguments as one line, the way the script runner
// prints them (Booleans as -1 and 0, numbers in the current format).
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>

// Holds one Echo overload for each argument count from zero to seven, since each invokable method
// has a fixed parameter list.
class EchoHost : public QObject {
    Q_OBJECT
public:
    // No arguments records an empty line.
    Q_INVOKABLE void Echo() { lines.append(QString()); }
    Q_INVOKABLE void Echo(const QVariant& a) { lines.append(text(a)); }
    Q_INVOKABLE void Echo(const QVariant& a, const QVariant& b) { lines.append(text(a) + u' ' + text(b)); }
    Q_INVOKABLE void Echo(const QVariant& a, const QVariant& b, const QVariant& c) {
        lines.append(text(a) + u' ' + text(b) + u' ' + text(c));
    }
    Q_INVOKABLE void Echo(const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& d) {
        // Each longer overload calls the next shorter one, then appends its last argument to the
        // line just added: Echo(1, 2, 3, 4) writes "1 2 3", then adds " 4".
        Echo(a, b, c);
        lines.last() += u' ' + text(d);
    }
    Q_INVOKABLE void Echo(const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& d,
                          const QVariant& e) {
        Echo(a, b, c, d);
        lines.last() += u' ' + text(e);
    }
    Q_INVOKABLE void Echo(const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& d, const QVariant& e,
                          const QVariant& f) {
        Echo(a, b, c, d, e);
        lines.last() += u' ' + text(f);
    }
    Q_INVOKABLE void Echo(const QVariant& a, const QVariant& b, const QVariant& c, const QVariant& d, const QVariant& e,
                          const QVariant& f, const QVariant& g) {
        Echo(a, b, c, d, e, f);
        lines.last() += u' ' + text(g);
    }
    // One entry per Echo call, in call order, for the test to compare.
    QStringList lines;

private:
    static QString text(const QVariant& v);
};
