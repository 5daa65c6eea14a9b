#include "entities/kit/campo_codificado.h"

#include "frame/u_tavro.h"
#include "platform/db/dataset.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QToolButton>

namespace tavro::entities {

void PreencheDescricao(TDataSet* ds, const TCampoCodificado& c)
{
    if (!ds || (ds->State() != dsEdit && ds->State() != dsInsert))
        return;
    TField* codigo = ds->FieldByName(c.campoCodigo);
    QVariant chave;
    if (!codigo->IsNull() && !codigo->AsString().trimmed().isEmpty()) {
        bool ok = true;
        chave = c.chaveNumerica ? QVariant(codigo->AsString().trimmed().toDouble(&ok)) : QVariant(codigo->AsString());
        if (!ok)
            chave = QVariant();
    }
    if (codigo->AsString().trimmed().isEmpty() && c.vazioMantem)
        return;
    const QVariant d = chave.isNull() ? QVariant() : BuscaCampo(c.tabela, c.campo, c.chave, QString(), chave);
    ds->FieldByName(c.campoDescricao)->SetAsString(d.toString());
}

void SaidaCampo(TDataSet* ds, const TCampoCodificado& c)
{
    if (c.saida)
        c.saida(ds);
    else
        PreencheDescricao(ds, c);
}

void LigaCampoCodificado(ui::TDBEdit* edit, QToolButton* botao, std::function<TDataSet*()> dataSet, TCampoCodificado c)
{
    ui::BindSearchKey(edit, botao);
    edit->OnExit = [dataSet, c](QObject*) { SaidaCampo(dataSet(), c); };
    ui::on(botao, &QToolButton::clicked, botao, [edit, dataSet, c](bool) {
        edit->setFocus();
        const QVariant codigo = c.pesquisa ? c.pesquisa() : QVariant();
        if (codigo.isNull())
            return;
        TDataSet* ds = dataSet();
        if (ds->State() == dsBrowse)
            ds->Edit();
        if (c.antesDeEscrever)
            c.antesDeEscrever(ds);
        ds->FieldByName(c.campoCodigo)->SetValue(codigo);
        SaidaCampo(ds, c);
    });
}

}  // namespace tavro::entities
