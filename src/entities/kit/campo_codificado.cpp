/*
 * Gives an edit and its search button the behaviour of a code field. Leaving the edit looks the
 * code up and writes the description and extra columns into the row; clicking the button opens a
 * search dialog, writes the chosen code and, unless the field opts out, runs the same exit, so
 * typed and picked codes end alike. LigaCampoCodificado binds one pair, while TCamposCodificados
 * binds a whole table of fields found by control name, and its Liga must run before Clique or
 * Saida. Both refuse at setup a field whose empty-code rule is not settled.
 */
#include "entities/kit/campo_codificado.h"

#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global.h"
#include "framework/c_pesquisa_global2.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/core/exceptions.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QToolButton>

namespace tavro::entities {

void ExigeRegraVazio(const TCampoCodificado& c)
{
    // Propria and a saida function go together: either one without the other raises, as does
    // Indefinido.
    const bool propria = c.vazio == TCodigoVazio::Propria;
    if (c.vazio == TCodigoVazio::Indefinido || propria != bool(c.saida))
        throw Exception(QStringLiteral("O campo %1 não diz o que o código vazio faz com a descrição.").arg(c.campoCodigo));
}

// Works only on a row already in edit or insert; it never puts the row in edit itself. Propria
// raises here, because such a field has its own saida and should not arrive.
void PreencheDescricao(TDataSet* ds, const TCampoCodificado& c)
{
    if (c.vazio == TCodigoVazio::SemDescricao)
        return;
    if (c.vazio != TCodigoVazio::Mantem && c.vazio != TCodigoVazio::Limpa)
        throw Exception(QStringLiteral("O campo %1 não diz o que o código vazio faz com a descrição.").arg(c.campoCodigo));
    if (!ds || !ds->Editing())
        return;
    TField* codigo = ds->FieldByName(c.campoCodigo);
    QVariant chave;
    if (!codigo->IsNull() && !codigo->AsString().trimmed().isEmpty()) {
        // A numeric key is trimmed and converted, so " 12 " searches for 12. Text such as "12x"
        // leaves the key null, which clears the description and the extras below even under
        // Mantem, since the code is not blank. A text key is searched untrimmed.
        bool ok = true;
        chave = c.chaveNumerica ? QVariant(codigo->AsString().trimmed().toDouble(&ok)) : QVariant(codigo->AsString());
        if (!ok)
            chave = QVariant();
    }
    // Mantem with a blank code leaves the description and the extras as they were; Limpa goes on
    // with a null key and empties them without a lookup.
    if (codigo->AsString().trimmed().isEmpty() && c.vazio == TCodigoVazio::Mantem)
        return;
    const QVariant d = chave.isNull() ? QVariant() : BuscaCampo(c.tabela, c.campo, c.chave, QString(), chave);
    ds->FieldByName(c.campoDescricao)->SetAsString(d.toString());
    for (const TExtraCodigo& e : c.extras) {
        const QVariant v = chave.isNull() ? QVariant() : BuscaCampo(c.tabela, e.campoTabela, c.chave, QString(), chave);
        ds->FieldByName(e.campo)->SetValue(v);
    }
}

TCampoCodificado CampoPorPalavra(const char* codigo, const char* descricao, const char* tabela, const char* campo,
                                 const char* chave, bool numerica, TCodigoVazio vazio, const QString& sql, int resultado,
                                 bool palavra)
{
    TCampoCodificado c{QString::fromLatin1(codigo), QString::fromLatin1(descricao), QString::fromLatin1(tabela),
                       QString::fromLatin1(campo),  QString::fromLatin1(chave),     numerica};
    c.vazio = vazio;
    c.dialogo.variante = TDialogoPesquisa::PesquisaGlobal;
    c.dialogo.sql = sql;
    c.dialogo.resultado = resultado;
    c.dialogo.palavra = palavra;
    return c;
}

TCampoCodificado CampoPorColuna(const char* codigo, const char* descricao, const char* tabela, const char* campo,
                                const char* chave, bool numerica, TCodigoVazio vazio, const QString& sql, int coluna)
{
    TCampoCodificado c{QString::fromLatin1(codigo), QString::fromLatin1(descricao), QString::fromLatin1(tabela),
                       QString::fromLatin1(campo),  QString::fromLatin1(chave),     numerica};
    c.vazio = vazio;
    c.dialogo.variante = TDialogoPesquisa::PesquisaGlobal2;
    c.dialogo.sql = sql;
    c.dialogo.resultado = 1;
    c.dialogo.coluna = coluna;
    c.dialogo.operador = 1;
    return c;
}

// Each name in p.parametros serves twice: as the column read from the current row and as the
// parameter of the search's SQL.
QVariant AbrePesquisa(const TPesquisaCodigo& p, TDataSet* ds)
{
    QVariantMap parametros;
    for (const QString& nome : p.parametros)
        parametros.insert(nome, ds->FieldByName(nome)->Value());
    return AbrePesquisa(p, parametros);
}

// A variant whose form does not exist breaks out of the switch to the final raise, so a null
// result is never used to report a missing dialog.
QVariant AbrePesquisa(const TPesquisaCodigo& p, const QVariantMap& parametros)
{
    const pgStyle estilo = p.palavra ? pgWordSearch : pgSingle;
    switch (p.variante) {
    case TDialogoPesquisa::PesquisaGlobal: {
        if (!F_PesquisaGlobal)
            break;
        // The form and its query are shared by all searches of this variant, so the text, result
        // field and word mode are set again on every call. The parameters follow SetText because
        // they belong to the new statement.
        TQuery* q = F_PesquisaGlobal->Query;
        q->Close();
        q->SQL().Clear();
        q->SQL().SetText(p.sql);
        for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
            q->ParamByName(it.key()).SetValue(it.value());
        F_PesquisaGlobal->ResultField = p.resultado;
        F_PesquisaGlobal->WordSearch = p.palavra;
        return F_PesquisaGlobal->Open();
    }
    case TDialogoPesquisa::PesquisaGlobal2:
        // This form's Open takes no parameters, so they are refused rather than silently dropped.
        if (!parametros.isEmpty())
            throw Exception(QStringLiteral("A pesquisa com parâmetros usa a variante 1 ou 5."));
        if (!F_PesquisaGlobal2)
            break;
        return F_PesquisaGlobal2->Open(p.sql, p.resultado, p.coluna, p.operador, estilo);
    case TDialogoPesquisa::PesquisaGlobal5:
        if (!F_PesquisaGlobal5)
            break;
        return F_PesquisaGlobal5->Open(p.sql, parametros, p.resultado, p.coluna, p.operador, estilo, p.ordem);
    default: throw Exception(QStringLiteral("O campo não tem pesquisa."));
    }
    throw Exception(QStringLiteral("A pesquisa %1 não está disponível.").arg(int(p.variante)));
}

void SaidaCampo(TDataSet* ds, const TCampoCodificado& c)
{
    if (c.saida)
        c.saida(ds);
    else
        PreencheDescricao(ds, c);
}

// The description is filled before verifica runs. An EAbort from the check returns the focus to
// the edit and is passed on; other exceptions pass with the focus untouched. Here edit may be
// null.
void SaidaCampoEdit(QWidget* edit, TDataSet* ds, const TCampoCodificado& c)
{
    SaidaCampo(ds, c);
    if (!c.verifica)
        return;
    try {
        c.verifica(ds);
    } catch (const EAbort&) {
        if (edit)
            edit->setFocus();
        throw;
    }
}

// Needs a non-null edit.
void CliqueCampo(QWidget* edit, TDataSet* ds, const TCampoCodificado& c)
{
    // Taken before the dialog opens and reused after it: with soComFoco and an edit that is hidden
    // or disabled, the search still opens but its result is discarded.
    const bool podeFocar = edit->isEnabled() && edit->isVisible();
    if (podeFocar || !c.soComFoco)
        edit->setFocus();
    QVariant codigo = c.pesquisa ? c.pesquisa() : AbrePesquisa(c.dialogo, ds);
    if (codigo.isNull() || (c.soComFoco && !podeFocar))
        return;
    // Reached only with a code to write, so a cancelled search does not put the row in edit. A row
    // already in edit or insert is left in that state.
    if (ds->State() == dsBrowse)
        ds->Edit();
    if (c.antesDeEscrever)
        c.antesDeEscrever(ds);
    if (c.traduz)
        codigo = c.traduz(codigo);
    TField* campo = ds->FieldByName(c.campoCodigo);
    // A null from traduz becomes 0 or an empty text in the first three cases; only Variant passes
    // it on as null.
    switch (c.escrita) {
    case TEscritaCodigo::Inteiro: campo->SetAsInteger(codigo.toInt()); break;
    case TEscritaCodigo::Numero: campo->SetAsFloat(codigo.toDouble()); break;
    case TEscritaCodigo::Texto: campo->SetAsString(codigo.toString()); break;
    case TEscritaCodigo::Variant: campo->SetValue(codigo); break;
    }
    if (!c.botaoSemSaida)
        SaidaCampoEdit(edit, ds, c);
}

// The handlers keep their own copies of the field and call dataSet() at each event, so the data
// set is the one current at that moment.
void LigaCampoCodificado(ui::TDBEdit* edit, QToolButton* botao, std::function<TDataSet*()> dataSet, TCampoCodificado c)
{
    ExigeRegraVazio(c);
    ui::BindSearchKey(edit, botao);
    edit->OnExit = [edit, dataSet, c](QObject*) { SaidaCampoEdit(edit, dataSet(), c); };
    ui::on(botao, &QToolButton::clicked, botao, [edit, dataSet, c](bool) { CliqueCampo(edit, dataSet(), c); });
}

TCamposCodificados::TCamposCodificados(std::function<TDataSet*()> dataSet, std::vector<TCampoTela> campos)
    : m_dataSet(std::move(dataSet)), m_campos(std::move(campos))
{
    // Checks m_campos, since the parameter campos has already been moved from.
    for (const TCampoTela& t : m_campos)
        ExigeRegraVazio(t.campo);
}

// Raises for an unknown name, and for every name until Liga has set the screen.
QWidget* TCamposCodificados::controle(const char* nome) const
{
    QWidget* w = m_tela ? m_tela->findChild<QWidget*>(QString::fromLatin1(nome)) : nullptr;
    if (!w)
        throw Exception(QStringLiteral("O controle %1 não existe na tela.").arg(QString::fromLatin1(nome)));
    return w;
}

// The handlers hold this object's address, so it must stay in place while the controls can fire.
// An edit that is not a TDBEdit gets the key and the button but no exit handler.
void TCamposCodificados::Liga(QWidget* tela)
{
    m_tela = tela;
    for (const TCampoTela& t : m_campos) {
        QWidget* edit = controle(t.edit);
        auto* botao = qobject_cast<QToolButton*>(controle(t.botao));
        if (!botao)
            throw Exception(QStringLiteral("O controle %1 não é um botão.").arg(QString::fromLatin1(t.botao)));
        ui::BindSearchKey(edit, botao);
        const QString e = QString::fromLatin1(t.edit);
        const QString b = QString::fromLatin1(t.botao);
        if (auto* dbedit = qobject_cast<ui::TDBEdit*>(edit))
            dbedit->OnExit = [this, e](QObject*) { Saida(e); };
        ui::on(botao, &QToolButton::clicked, botao, [this, b](bool) { Clique(b); });
    }
}

const TCampoTela& TCamposCodificados::PorBotao(const QString& botao) const
{
    for (const TCampoTela& t : m_campos)
        if (botao == QLatin1String(t.botao))
            return t;
    throw Exception(QStringLiteral("O botão %1 não tem campo codificado.").arg(botao));
}

const TCampoTela& TCamposCodificados::PorEdit(const QString& edit) const
{
    for (const TCampoTela& t : m_campos)
        if (edit == QLatin1String(t.edit))
            return t;
    throw Exception(QStringLiteral("O campo %1 não é codificado.").arg(edit));
}

void TCamposCodificados::Clique(const QString& botao) const
{
    const TCampoTela& t = PorBotao(botao);
    CliqueCampo(controle(t.edit), m_dataSet(), t.campo);
}

void TCamposCodificados::Saida(const QString& edit) const
{
    const TCampoTela& t = PorEdit(edit);
    SaidaCampoEdit(controle(t.edit), m_dataSet(), t.campo);
}

}  // namespace tavro::entities
