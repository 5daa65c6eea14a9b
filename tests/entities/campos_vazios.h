#pragma once
// The coded fields of a screen emptied one by one through the screen: each row's description
// after its code is emptied and its edit left, against what the field says an emptied code does.

#include "entities/kit/campo_codificado.h"
#include "platform/core/exceptions.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/scripted_dialogs.h"

#include <QAbstractButton>
#include <QLabel>
#include <gtest/gtest.h>
#include <initializer_list>

namespace campostest {

using tavro::entities::TCodigoVazio;
using tavro::ui::TDBEdit;

// One coded field of a screen: its edit, code field, description (a field of the edit's dataset,
// or else a label of the screen), what the field says an emptied code does
// and, for a field whose own exit decides, whether that exit empties the description.
struct TLinhaVazio {
    const char* edit;
    const char* codigo;
    const char* descricao;
    TCodigoVazio regra;
    bool propriaLimpa = false;
};

constexpr TCodigoVazio Mantem = TCodigoVazio::Mantem, Limpa = TCodigoVazio::Limpa, Propria = TCodigoVazio::Propria;

// The description "ANTIGA", the code emptied, the edit left: the description after ("ANTIGA" when
// kept).
inline QString Esvazia(QWidget& tela, const TLinhaVazio& l)
{
    auto* e = tela.findChild<TDBEdit*>(QString::fromUtf8(l.edit));
    if (!e)
        return QStringLiteral("<sem o controle %1>").arg(QString::fromUtf8(l.edit));
    TDataSet* ds = e->DataSource()->DataSet();
    if (ds->State() == dsBrowse)
        ds->Edit();
    const QString descricao = QString::fromUtf8(l.descricao);
    QLabel* rotulo = ds->FindField(descricao) ? nullptr : tela.findChild<QLabel*>(descricao);
    if (!rotulo && !ds->FindField(descricao))
        return QStringLiteral("<sem a descrição %1>").arg(descricao);
    // A numeric description (the level's) holds a number in place of the text.
    TField* campo = rotulo ? nullptr : ds->FieldByName(descricao);
    const QString antiga =
        campo && campo->ClassName() != QLatin1String("TStringField") ? QStringLiteral("9") : QStringLiteral("ANTIGA");
    if (rotulo)
        rotulo->setText(antiga);
    else
        campo->SetAsString(antiga);
    ds->FieldByName(QString::fromUtf8(l.codigo))->Clear();
    e->OnExit(e);
    const QString depois = rotulo ? rotulo->text() : campo->AsString();
    return depois == antiga ? QStringLiteral("ANTIGA") : depois;
}

// Each row of a screen's table through the screen.
inline void EsvaziaTodos(QWidget& tela, std::initializer_list<TLinhaVazio> linhas)
{
    for (const TLinhaVazio& l : linhas) {
        SCOPED_TRACE(l.edit);
        const bool limpa = l.regra == Limpa || (l.regra == Propria && l.propriaLimpa);
        QString depois;
        try {
            depois = Esvazia(tela, l);
        } catch (const ::Exception& e) {
            depois = QStringLiteral("<%1>").arg(e.Message());
        }
        EXPECT_EQ(depois, limpa ? QString() : QStringLiteral("ANTIGA"));
    }
}

// A row dialog opened by its button, each row emptied in it, its row dropped and the dialog closed.
inline void EsvaziaNoDialogo(tavro::ui::ScriptedDialogs& dialogs, const QString& titulo, QAbstractButton* botao,
                             std::initializer_list<TLinhaVazio> linhas)
{
    SCOPED_TRACE(titulo.toStdString());
    dialogs.expectForm(titulo, [&](tavro::ui::TForm& f) {
        EsvaziaTodos(f, linhas);
        // The row is dropped: nothing to store.
        f.findChild<TDBEdit*>(QString::fromUtf8(linhas.begin()->edit))->DataSource()->DataSet()->Cancel();
        f.Close();
    });
    botao->click();
    EXPECT_TRUE(dialogs.verify());
}

}  // namespace campostest
