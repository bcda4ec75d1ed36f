/*
 * Keeps one process-wide table of creatable objects, keyed by lower-cased name, each with a safety
 * flag and a factory. registerObject and unregisterObject fill and empty it; create asks check
 * first and only then calls the factory. Unregistered names on a fixed list count as unsafe, so
 * the safe subset reports Unsafe rather than Unknown.
 */
#include "ObjectFactory.h"

#include <QHash>
#include <QSet>

namespace script::ObjectFactory {
namespace {

struct Registration {
    bool safeForScripting = false;
    Create create;
};

QHash<QString, Registration>& registry() {
    static QHash<QString, Registration> entries;
    return entries;
}

// Objects of the platform's scripting runtime that read or write files, start programs or talk to the network.
bool isKnownUnsafe(const QString& lowerId) {
    static const QSet<QString> names = {
        QStringLiteral("scripting.filesystemobject"),
        QStringLiteral("wscript.shell"),
        QStringLiteral("wscript.network"),
        QStringLiteral("shell.application"),
        QStringLiteral("adodb.stream"),
        QStringLiteral("adodb.connection"),
        QStringLiteral("msxml2.xmlhttp"),
        QStringLiteral("msxml2.serverxmlhttp"),
        QStringLiteral("microsoft.xmlhttp"),
        QStringLiteral("winhttp.winhttprequest.5.1"),
        QStringLiteral("msxml2.domdocument"),
        QStringLiteral("microsoft.xmldom"),
    };
    return names.contains(lowerId);
}

} // namespace

void registerObject(const QString& progId, bool safeForScripting, Create create) {
    // QHash::insert replaces an earlier registration, so names that differ only in case overwrite
    // each other.
    registry().insert(progId.toLower(), Registration{safeForScripting, std::move(create)});
}

void unregisterObject(const QString& progId) {
    registry().remove(progId.toLower());
}

Refusal check(const QString& progId, bool safeSubset) {
    const QString id = progId.toLower();
    const auto found = registry().constFind(id);
    // A registration's own flag wins over the list: a listed name registered as safe is allowed.
    const bool unsafe = found == registry().constEnd() ? isKnownUnsafe(id) : !found->safeForScripting;
    if (safeSubset && unsafe) return Refusal::Unsafe;
    // "WScript.Shell" unregistered gives Unsafe with the safe subset on and Unknown with it off.
    return found == registry().constEnd() ? Refusal::Unknown : Refusal::None;
}

std::unique_ptr<QObject> create(const QString& progId, bool safeSubset) {
    if (check(progId, safeSubset) != Refusal::None) return nullptr;
    // operator[] inserts nothing here, because None implies the name is registered.
    const Registration& registration = registry()[progId.toLower()];
    return registration.create ? registration.create() : nullptr;
}

} // namespace script::ObjectFactory
