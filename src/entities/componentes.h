#pragma once
// Small builders the entity screens share: a query on "Data_Base" and a statement's first value, a
// tool button, a dialog's form, the release of a form when the scope ends (also on an exception), a lookup of its
// own, and the postal code's city check.

#include "framework/c_pesquisa_global.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QFormLayout>
#include <QToolButton>

#include <functional>

namespace tavro::entities {

// One statement on "Data_Base" with its parameters: the first column of its first row, Null when
// it has none.
inline QVariant PrimeiroValor(const QString& sql, const QVariantMap& parametros = {})
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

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

// The form of a dialog's rows, laid under the window's edge-to-edge tool bar: its captions and
// fields keep their distance from the window's edges.
inline QFormLayout* FormularioDialogo()
{
    auto* f = new QFormLayout;
    f->setContentsMargins(9, 6, 9, 6);
    return f;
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

// A lookup on a TF_PesquisaGlobal of its own, freed on return: the value of column resultado of
// the row chosen, Null when none. parametros binds the statement's parameters.
inline QVariant PesquisaPropria(QWidget* owner, const QString& sql, int resultado, bool palavra,
                                const std::function<void(TQuery&)>& parametros = {})
{
    auto* pesquisa = tavro::ui::TForm::Create<TF_PesquisaGlobal>(owner);
    TLiberaTela libera{pesquisa};
    pesquisa->Query->SQL().SetText(sql);
    if (parametros)
        parametros(*pesquisa->Query);
    pesquisa->ResultField = resultado;
    pesquisa->WordSearch = palavra;
    return pesquisa->Open();
}

// Whether a city, joined by its code, holds the postal code.
inline bool CepComCidade(const QString& cep)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT C.DESCRICAO FROM TAVRO_FIN.CIDADE C\n"
                       "  JOIN TAVRO_FIN.CEP P ON P.CODIGO_CIDADE = C.CODIGO\n"
                       " WHERE P.CEP = :CEP"));
    q.ParamByName(QStringLiteral("CEP")).SetAsString(cep);
    q.Open();
    return !q.IsEmpty();
}

// Warns "CEP Inválido!!" when a postal code is given and no city holds it.
inline void AvisaCepInvalido(const QString& cep)
{
    if (!cep.isEmpty() && !CepComCidade(cep))
        tavro::ui::MessageDlg(QStringLiteral("CEP Inválido!!"), tavro::ui::MsgKind::Warning, tavro::ui::kOK);
}

}  // namespace tavro::entities
