#include "platform/ui/classname.h"

#include <QMetaObject>
#include <QVariant>

namespace tavro::ui {

QString ClassName(const QObject* object)
{
    if (!object)
        return QString();
    const QVariant tagged = object->property("vclClass");
    if (tagged.isValid())
        return tagged.toString();
    const QString name = QString::fromLatin1(object->metaObject()->className());
    const qsizetype pos = name.lastIndexOf(QLatin1String("::"));
    return pos < 0 ? name : name.mid(pos + 2);
}

void SetClassName(QObject* object, const char* name)
{
    object->setProperty("vclClass", QString::fromLatin1(name));
}

}  // namespace tavro::ui
