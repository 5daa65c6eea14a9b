#pragma once
// Small builders the entity screens share: a query on "Data_Base", a tool button, and the release
// of a form when the scope ends (also on an exception).

#include "platform/db/query.h"
#include "platform/ui/forms.h"

#include <QToolButton>

namespace tavro::entities {

inline TQuery* NovaQuery(QObject* owner, const char* nome, const QString& sql = {})
{
    auto* q = new TQuery(owner);
    q->SetName(QString::fromLatin1(nome));
    q->SetDatabaseName(QStringLiteral("Data_Base"));
    if (!sql.isEmpty())
        q->SQL().SetText(sql);
    return q;
}

inline QToolButton* NovoBotao(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {})
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    return b;
}

// Frees the form when the scope ends.
struct TLiberaTela {
    tavro::ui::TForm* tela;
    ~TLiberaTela()
    {
        if (tela)
            tela->Free();
    }
};

}  // namespace tavro::entities
