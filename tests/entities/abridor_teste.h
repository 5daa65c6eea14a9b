#pragma once
// The desktop's opener replaced while a test runs: the files it was asked to open are kept, and
// their private folders removed at the end.

#include "entities/anexo.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

class AbridorDeTeste {
public:
    AbridorDeTeste()
    {
        tavro::entities::DefineAbridorArquivo([this](const QString& caminho) {
            abertos << caminho;
            return true;
        });
    }
    ~AbridorDeTeste()
    {
        tavro::entities::DefineAbridorArquivo({});
        for (const QString& c : std::as_const(abertos))
            QDir(QFileInfo(c).absolutePath()).removeRecursively();
    }
    AbridorDeTeste(const AbridorDeTeste&) = delete;
    AbridorDeTeste& operator=(const AbridorDeTeste&) = delete;

    QStringList abertos;
};
