#pragma once
// Writes the cached rows of a list whose field names hold blanks: three statements with plain
// parameter names, each parameter bound from a field (":OLD_X" from the field's old value), run
// from the dataset's update-record event.

#include <QList>
#include <QPair>
#include <QString>

class TDataSet;

namespace tavro::entities {

struct TEscritaLista {
    QString modify, insert, remove;
    QList<QPair<QString, QString>> campos;  // parameter name -> field name

    // Installs itself as the dataset's update-record handler.
    void Instala(TDataSet* dataSet) const;
};

}  // namespace tavro::entities
