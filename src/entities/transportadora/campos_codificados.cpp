// The carrier row's coded fields as one table: the PIS/COFINS exit situation, the payable title's
// company, species and ledger item, the bank, the manager and the notice's auto text, each with its
// search and its exit; the lookups the dialogs and the rules share (the payable ledger item's
// description, a tax situation's operation).

#include "entities/transportadora/transportadora_aberto.h"
#include "entities/transportadora/u_entidade2_transportadora.h"

#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dialogs.h"

#include <QLabel>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;
using tavro::entities::TCampoCodificado;

namespace {

// The payable ledger items: a last-level account of an 'R' or 'I' group, active and financial.
const QString kEmpenhos = QStringLiteral(
    "  FROM TAVRO_GER.EMPENHO E, TAVRO_GER.GRUPO_EMPENHO G, TAVRO_FIS.CONTA_CONTABIL CC\n"
    " WHERE E.CODIGO_EMPENHO = CC.CONTA\n"
    "   AND E.CODIGO_GRUPO_EMPENHO = G.CODIGO_GRUPO_EMPENHO\n"
    "   AND G.TIPO IN ('R', 'I')\n"
    "   AND E.ATIVO = 1\n"
    "   AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
    "   AND pkg_conta_contabil.possui_filhos(CC.CODIGO_CONTA_CONTABIL) = 0\n");

// The focus on a control that can take it.
void Foca(QWidget* w)
{
    // A control that is disabled, hidden or already focused is left alone, so callers can ask for
    // the focus back after a warning without testing the control's state first.
    if (w && w->isEnabled() && w->isVisible() && !w->hasFocus())
        w->setFocus();
}

// A code searched in TF_PesquisaGlobal5 (result column 1) by the column and operator given.
TCampoCodificado CampoGlobal5(const char* codigo, const char* descricao, const QString& sql, int coluna, int operador)
{
    // The entry leaves here without an exit: criaCamposCodificados adds it through its propria
    // helper. With coluna 2 and operador 3, as for the local company, the dialog searches by the
    // second selected column, "Descrição", while the code comes back from the first, so each SQL
    // given here must select the code first.
    TCampoCodificado c;
    c.campoCodigo = QString::fromLatin1(codigo);
    c.campoDescricao = QString::fromLatin1(descricao);
    c.vazio = entities::TCodigoVazio::Propria;
    c.dialogo.variante = entities::TDialogoPesquisa::PesquisaGlobal5;
    c.dialogo.sql = sql;
    c.dialogo.coluna = coluna;
    c.dialogo.operador = operador;
    return c;
}

// A code searched by word in TF_PesquisaGlobal; the exit is the screen's own.
TCampoCodificado CampoGlobal(const char* codigo, const char* descricao, const QString& sql, int resultado)
{
    // resultado must follow the order of the SELECT, since it names the column that holds the
    // code. The bank's query lists Nome and then Codigo_Banco, so it passes 2; the PIS/COFINS
    // query lists the code first and passes 1.
    return entities::CampoPorPalavra(codigo, descricao, "", "", "", false, entities::TCodigoVazio::Propria, sql, resultado);
}

}  // namespace

namespace tavro::entities::transportadora {

// Runs the same kEmpenhos filter as the search dialog of dbeContaContabilPag, so a typed code is
// accepted only if the dialog could have offered it: an inactive item, or one whose account still
// has children, counts as not found. No row gives a null QVariant, which SaidaDescricao reads as
// "not found".
QVariant DescricaoEmpenho(const QString& codigo)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // kEmpenhos starts at FROM and ends inside the WHERE with a line break, so whatever follows it
    // must be a further AND or an ORDER BY. A change to its aliases E, G or CC reaches both this
    // query and the dialog's.
    q.SQL().SetText(QStringLiteral("SELECT /*PRG # 6003*/ E.DESCRICAO\n") + kEmpenhos +
                    QStringLiteral("   AND E.CODIGO_EMPENHO = :CodigoEmpenho\n ORDER BY E.DESCRICAO"));
    q.ParamByName(QStringLiteral("CodigoEmpenho")).SetAsString(codigo);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

// Gives the operation of a PIS/COFINS situation, or a null QVariant when the code has no row. The
// query does not filter by operation, which lets ValidaSituacaoPisCofins tell an unknown code from
// one of the wrong operation and show a different message for each.
QVariant OperacaoPisCofins(const QString& codigo)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT descricao,                                          \n"
                       "       operacao                                            \n"
                       "  FROM tavro_fis.situacao_tributaria_pis_cofins            \n"
                       " WHERE codigo_situacao_pis_cofins = :codigo_situacao_pis_cofins"));
    q.ParamByName(QStringLiteral("codigo_situacao_pis_cofins")).SetAsString(codigo);
    q.Open();
    return q.IsEmpty() ? QVariant() : QVariant(q.FieldByName(QStringLiteral("operacao"))->AsString());
}

}  // namespace tavro::entities::transportadora

// ---------------------------------------------------------------- coded fields

void TF_Entidade2_Transportadora::criaCamposCodificados()
{
    // Every exit here is the screen's own; the table gives the dialogs.
    auto propria = [](TCampoCodificado c, std::function<void(TDataSet*)> saida) {
        // The entry comes in by value, so a copy such as banco can be given its exit without
        // changing the local it came from.
        c.saida = std::move(saida);
        return c;
    };
    // Built apart from the table because it needs one more setting than CampoGlobal gives, the
    // integer write below. Its description lookup is not here either: dbeBancoExit defines that
    // itself.
    TCampoCodificado banco = CampoGlobal("CODIGO_BANCO", "DESCRICAO_BANCO",
                                         QStringLiteral("SELECT /*PRG # 4371*/ Nome \"Nome\", Codigo_Banco \"Código\"\n"
                                                        "  FROM TAVRO_FIN.Banco\n WHERE nome like :wordsearch"),
                                         2);
    banco.escrita = entities::TEscritaCodigo::Inteiro;
    // The screen binds the edits and buttons itself (below): the table is not bound.
    m_campos = entities::TCamposCodificados(
        [this] { return static_cast<TDataSet*>(QryTransportadora); },
        {
            {"edtSituacaoTributariaPisCofins", "btnPesquisaSituacaoTributariaPisCofins",
             propria(CampoGlobal("SITUACAO_TRIBUTARIA_PIS_COFINS", "DESC_SITUACAO_PIS_COFIS",
                                 QStringLiteral("SELECT codigo_situacao_pis_cofins \"Código\", descricao \"Descrição\"\n"
                                                "  FROM tavro_fis.situacao_tributaria_pis_cofins\n"
                                                " WHERE operacao = 'S'\n   AND descricao LIKE :wordsearch\n"
                                                " ORDER BY codigo_situacao_pis_cofins"),
                                 1),
                     [this](TDataSet*) { edtSituacaoTributariaPisCofinsExit(nullptr); })},
            {"dbeEmpresaLocalPag", "btnPesquisaEmpresaLocalPag",
             propria(CampoGlobal5("EMPRESA_LOCAL_PAGAR", "DESCRICAO_LOCAL_PAGAR",
                                  QStringLiteral("SELECT EM.CODIGO_EMPRESA \"Código\", EM.RAZAO_SOCIAL \"Descrição\"\n"
                                                 "  FROM TAVRO_FIS.EMPRESA EM\n ORDER BY EM.RAZAO_SOCIAL"),
                                  2, 3),
                     [this](TDataSet*) { dbeEmpresaLocalPagExit(nullptr); })},
            {"dbeEspecieTituloPag", "btnPesquisaEspecieTituloPag",
             propria(CampoGlobal5("CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO",
                                  QStringLiteral("SELECT ET.CODIGO_ESPECIE \"Código\", ET.DESCRICAO \"Descrição\"\n"
                                                 "  FROM TAVRO_FIN.ESPECIE_TITULO ET\n ORDER BY ET.DESCRICAO"),
                                  2, 3),
                     [this](TDataSet*) { dbeEspecieTituloPagExit(nullptr); })},
            {"dbeContaContabilPag", "btnPesquisaContaContabilPag",
             propria(
                 CampoGlobal5("CODIGO_EMPENHO_PAGAR", "DESCRICAO_EMPENHO",
                              QStringLiteral("SELECT /*PRG # 6003*/ E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\"\n") +
                                  kEmpenhos + QStringLiteral(" ORDER BY E.CODIGO_EMPENHO"),
                              2, 3),
                 [this](TDataSet*) { dbeContaContabilPagExit(nullptr); })},
            {"dbeBanco", "btnPesquisaBanco", propria(banco, [this](TDataSet*) { dbeBancoExit(nullptr); })},
            {"edtGerente", "btnGerente",
             propria(CampoGlobal5("CODIGO_GERENTE", "NOME_GERENTE",
                                  QStringLiteral("SELECT E.CODIGO_ENTIDADE \"Código\", E.NOME \"Nome\", E.CPF_CNPJ \"CPF\"\n"
                                                 "  FROM TAVRO_VEN.ENTIDADE E\n WHERE E.TIPO_ENTIDADE = 'F'\n ORDER BY E.NOME"),
                                  2, 3),
                     [this](TDataSet*) { edtGerenteExit(nullptr); })},
            {"edtAutoTextoTransp", "btnAutoTextoTransp",
             propria(CampoGlobal5("ID_AUTO_TEXTO", "DESCRICAO_AUTO_TEXTO",
                                  QStringLiteral(
                                      "SELECT ATXT.ID_AUTO_TEXTO \"Código\", ATXT.NOME \"Descrição\", ATXT.ASSUNTO \"Assunto\"\n"
                                      "  FROM TAVRO.AUTO_TEXTO ATXT\n WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 3\n"
                                      " ORDER BY ATXT.ID_AUTO_TEXTO"),
                                  2, 2),
                     [this](TDataSet*) { edtAutoTextoTranspExit(nullptr); })},
        });
    // The edits' exits and F3; the buttons below.
    const std::pair<TDBEdit*, QToolButton*> campos[] = {
        {edtSituacaoTributariaPisCofins, btnPesquisaSituacaoTributariaPisCofins},
        {dbeEmpresaLocalPag, btnPesquisaEmpresaLocalPag},
        {dbeEspecieTituloPag, btnPesquisaEspecieTituloPag},
        {dbeContaContabilPag, btnPesquisaContaContabilPag},
        {dbeBanco, btnPesquisaBanco},
        {edtGerente, btnGerente},
        {edtAutoTextoTransp, btnAutoTextoTransp},
    };
    // Each pair must repeat an edit and a button named in the table above, because Saida and
    // CliqueCodigo find their entry by object name. A new coded field therefore needs its table
    // entry, its pair here and its click connection below.
    for (const auto& [edit, botao] : campos) {
        BindSearchKey(edit, botao);
        // The structured binding is copied to a plain pointer so that the lambda can capture it by
        // value; the handler runs long after this loop's variables are gone.
        TDBEdit* e = edit;
        // The exit goes the long way round: Saida looks up the table entry by the edit's name, and
        // the entry's own exit calls the matching method, such as edtGerenteExit.
        edit->OnExit = [this, e](QObject*) { Saida(e); };
    }
    // The card and bearer edits repeat the local company's exit and F3.
    for (TDBEdit* e : {DBEdit10, DBEdit12, EDTPortador_CPF, EDTPortador_RG, EDTPortador_Nome}) {
        // These five edits have no entry in the table, so their exit calls dbeEmpresaLocalPagExit
        // directly instead of going through Saida. Leaving any of them checks EMPRESA_LOCAL_PAGAR
        // again, and on a code not found the focus is sent to dbeEmpresaLocalPag, not to the edit
        // just left.
        BindSearchKey(e, btnPesquisaEmpresaLocalPag);
        e->OnExit = [this](QObject* s) { dbeEmpresaLocalPagExit(s); };
    }
    // The clicks go to the named methods, not straight to the table, because the buttons do not
    // all behave alike: five use CliqueCodigo, while the bank and PIS/COFINS have their own paths.
    on(btnPesquisaSituacaoTributariaPisCofins, &QToolButton::clicked, this,
       [this](bool) { btnPesquisaSituacaoTributariaPisCofinsClick(btnPesquisaSituacaoTributariaPisCofins); });
    on(btnPesquisaEmpresaLocalPag, &QToolButton::clicked, this,
       [this](bool) { btnPesquisaEmpresaLocalPagClick(btnPesquisaEmpresaLocalPag); });
    on(btnPesquisaEspecieTituloPag, &QToolButton::clicked, this,
       [this](bool) { btnPesquisaEspecieTituloPagClick(btnPesquisaEspecieTituloPag); });
    on(btnPesquisaContaContabilPag, &QToolButton::clicked, this,
       [this](bool) { btnPesquisaContaContabilPagClick(btnPesquisaContaContabilPag); });
    on(btnPesquisaBanco, &QToolButton::clicked, this, [this](bool) { btnPesquisaBancoClick(btnPesquisaBanco); });
    on(btnGerente, &QToolButton::clicked, this, [this](bool) { btnGerenteClick(btnGerente); });
    on(btnAutoTextoTransp, &QToolButton::clicked, this, [this](bool) { btnAutoTextoTranspClick(btnAutoTextoTransp); });
}

// The click shared by five of the search buttons: focus the edit, open the entry's dialog, write
// the chosen code to the row and run the edit's exit, which finds the description. sempreSaida
// forces the focus call and the exit even when the edit is disabled or hidden.
void TF_Entidade2_Transportadora::CliqueCodigo(QToolButton* botao, TDBEdit* edit, bool sempreSaida)
{
    if (!botao->isEnabled())
        return;
    // Taken once, before the dialog opens, so the focus step and the exit step below follow the
    // same decision even if the edit's state changes in between.
    const bool podeFocar = edit->isEnabled() && edit->isVisible();
    if (podeFocar || sempreSaida)
        edit->setFocus();
    // The lookup is by object name, so renaming a button on the form without changing its string
    // in criaCamposCodificados breaks its search.
    const auto& t = m_campos.PorBotao(botao->objectName());
    const QVariant codigo = entities::AbrePesquisa(t.campo.dialogo, QryTransportadora);
    // A null code means nothing was chosen. Returning before PoeEmEdicao keeps a cancelled search
    // from putting the row into edit.
    if (codigo.isNull())
        return;
    // The row has to be in edit before its field can be written, so this comes before SetValue.
    PoeEmEdicao();
    QryTransportadora->FieldByName(t.campo.campoCodigo)->SetValue(codigo);
    // Setting the field from code does not pass through the edit's own exit, so the exit is called
    // by hand to bring the description in line with the new code.
    if (podeFocar || sempreSaida)
        Saida(edit);
}

// The coded field's exit of an edit (the table's own exit of the screen).
void TF_Entidade2_Transportadora::Saida(TDBEdit* edit)
{
    // The edit's object name is the key to its entry, so only edits listed in the table may be
    // passed here.
    entities::SaidaCampoEdit(edit, QryTransportadora, m_campos.PorEdit(edit->objectName()).campo);
}

void TF_Entidade2_Transportadora::btnPesquisaEmpresaLocalPagClick(QObject*)
{
    CliqueCodigo(btnPesquisaEmpresaLocalPag, dbeEmpresaLocalPag, false);
}

void TF_Entidade2_Transportadora::btnPesquisaEspecieTituloPagClick(QObject*)
{
    CliqueCodigo(btnPesquisaEspecieTituloPag, dbeEspecieTituloPag, false);
}

void TF_Entidade2_Transportadora::btnPesquisaContaContabilPagClick(QObject*)
{
    CliqueCodigo(btnPesquisaContaContabilPag, dbeContaContabilPag, false);
}

void TF_Entidade2_Transportadora::btnGerenteClick(QObject*)
{
    // The manager is the one field that passes true: its exit runs after a choice even when
    // edtGerente cannot take the focus, so NOME_GERENTE is looked up in that case as well.
    CliqueCodigo(btnGerente, edtGerente, true);
}

void TF_Entidade2_Transportadora::btnAutoTextoTranspClick(QObject*)
{
    CliqueCodigo(btnAutoTextoTransp, edtAutoTextoTransp, false);
}

void TF_Entidade2_Transportadora::btnPesquisaBancoClick(QObject*)
{
    // The bank hands the whole click to the kit's CliqueCampo with its table entry, so changes
    // made to CliqueCodigo do not reach this button.
    entities::CliqueCampo(dbeBanco, QryTransportadora, m_campos.PorBotao(QStringLiteral("btnPesquisaBanco")).campo);
}

void TF_Entidade2_Transportadora::btnPesquisaSituacaoTributariaPisCofinsClick(QObject*)
{
    // Follows the same steps as CliqueCodigo, but asks for the focus without testing the edit or
    // the button, and calls the exit directly instead of through Saida.
    edtSituacaoTributariaPisCofins->setFocus();
    const auto& t = m_campos.PorBotao(QStringLiteral("btnPesquisaSituacaoTributariaPisCofins"));
    const QVariant codigo = entities::AbrePesquisa(t.campo.dialogo, QryTransportadora);
    if (codigo.isNull())
        return;
    PoeEmEdicao();
    Campo("SITUACAO_TRIBUTARIA_PIS_COFINS")->SetValue(codigo);
    // The exit validates the chosen code just like a typed one, so the operation is checked again
    // even though the dialog lists only situations with operacao 'S'.
    edtSituacaoTributariaPisCofinsExit(nullptr);
}

// The exit of a lookup of the payable title or the manager: the row into edit, an empty code
// clears the description, a code found writes it, one not found clears it with the warning.
void TF_Entidade2_Transportadora::SaidaDescricao(TDBEdit* edit, const char* codigo, const char* descricao,
                                                 const std::function<QVariant(const QString&)>& busca, const QString& aviso)
{
    // Only a browsing row is moved to edit; one already being edited or inserted keeps its state.
    // It happens before the code is read because every path below writes the description field.
    if (QryTransportadora->State() == dsBrowse)
        QryTransportadora->Edit();
    // The code is read from the dataset field, not from the edit's text, and a code made only of
    // blanks counts as empty.
    const QString valor = Campo(codigo)->AsString().trimmed();
    if (valor.isEmpty()) {
        Campo(descricao)->Clear();
        return;
    }
    const QVariant d = busca(valor);
    if (!d.isNull()) {
        Campo(descricao)->SetValue(d);
        return;
    }
    Campo(descricao)->Clear();
    MessageDlg(aviso, MsgKind::Warning, kOK);
    // The focus returns only after the message has been closed, and Foca skips it if the edit
    // cannot take it.
    Foca(edit);
}

void TF_Entidade2_Transportadora::dbeEmpresaLocalPagExit(QObject*)
{
    // The company is looked up by key in the same table that the search dialog lists, with no
    // extra condition on either side, so typing and searching accept the same codes.
    SaidaDescricao(
        dbeEmpresaLocalPag, "EMPRESA_LOCAL_PAGAR", "DESCRICAO_LOCAL_PAGAR",
        [](const QString& v) {
            return BuscaCampo(QStringLiteral("TAVRO_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                              QStringLiteral("CODIGO_EMPRESA"), QString(), v);
        },
        QStringLiteral("ATENÇÃO! Empresa Local não localizada, por favor verifique!"));
}

void TF_Entidade2_Transportadora::dbeEspecieTituloPagExit(QObject*)
{
    SaidaDescricao(
        dbeEspecieTituloPag, "CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO",
        [](const QString& v) {
            return BuscaCampo(QStringLiteral("TAVRO_FIN.ESPECIE_TITULO"), QStringLiteral("DESCRICAO"),
                              QStringLiteral("CODIGO_ESPECIE"), QString(), v);
        },
        QStringLiteral("ATENÇÃO! Espécie do Título não localizada, por favor verifique!"));
}

void TF_Entidade2_Transportadora::dbeContaContabilPagExit(QObject*)
{
    // This lookup needs the joins of the ledger item with its group and account, so it passes
    // DescricaoEmpenho as the search in place of the single-table BuscaCampo used by the others.
    SaidaDescricao(dbeContaContabilPag, "CODIGO_EMPENHO_PAGAR", "DESCRICAO_EMPENHO", entities::transportadora::DescricaoEmpenho,
                   QStringLiteral("ATENÇÃO! Conta Contábil não localizada, por favor verifique!"));
}

void TF_Entidade2_Transportadora::edtGerenteExit(QObject*)
{
    SaidaDescricao(
        edtGerente, "CODIGO_GERENTE", "NOME_GERENTE",
        [](const QString& v) {
            // The condition repeats the dialog's TIPO_ENTIDADE = 'F'. A typed code that belongs to
            // an entity of another type is therefore reported as not found; change the two filters
            // together.
            return BuscaCampo(QStringLiteral("TAVRO_VEN.ENTIDADE E"), QStringLiteral("E.NOME"),
                              QStringLiteral("E.CODIGO_ENTIDADE"), QStringLiteral("TIPO_ENTIDADE = 'F'"), v);
        },
        QStringLiteral("ATENÇÃO! Gerente não localizado, por favor verifique!"));
}

void TF_Entidade2_Transportadora::dbeBancoExit(QObject*)
{
    // Unlike the exits built on SaidaDescricao, this one never puts the row into edit: passing
    // through the bank edit while browsing does nothing.
    if (!EmEdicao() || Campo("CODIGO_BANCO")->AsString().trimmed().isEmpty())
        return;
    // The lookup is described by a field built on the spot and passed at once, because the table's
    // bank entry was made with empty lookup names and serves the dialog. The field names must
    // match that entry's CODIGO_BANCO and DESCRICAO_BANCO.
    entities::PreencheDescricao(QryTransportadora, [] {
        TCampoCodificado c;
        c.campoCodigo = QStringLiteral("CODIGO_BANCO");
        c.campoDescricao = QStringLiteral("DESCRICAO_BANCO");
        c.tabela = QStringLiteral("TAVRO_FIN.BANCO");
        c.campo = QStringLiteral("NOME");
        c.chave = QStringLiteral("CODIGO_BANCO");
        c.chaveNumerica = true;
        c.vazio = entities::TCodigoVazio::Mantem;  // an empty code never reaches the lookup
        return c;
    }());
}

void TF_Entidade2_Transportadora::edtAutoTextoTranspExit(QObject*)
{
    // Works on the edit's text and a label, not on dataset fields, so it leaves the row's state
    // alone and can run while browsing.
    const QString texto = edtAutoTextoTransp->text().trimmed();
    if (texto.isEmpty()) {
        lblAutoTextoTransp->clear();
        return;
    }
    // Limited to the same ID_PROCESSO_NOTIFICACAO = 3 as the search dialog, so a text belonging to
    // another process is refused even though its ID exists.
    const QVariant nome = BuscaCampo(QStringLiteral("TAVRO.AUTO_TEXTO"), QStringLiteral("NOME"), QStringLiteral("ID_AUTO_TEXTO"),
                                     QStringLiteral("ID_PROCESSO_NOTIFICACAO = 3"), texto);
    if (nome.isNull()) {
        lblAutoTextoTransp->clear();
        MessageDlg(QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."), MsgKind::Warning, kOK);
        Foca(edtAutoTextoTransp);
        // Abort ends the exit here, so the label is never set from a null name. It also stops
        // whatever called the exit, which the warnings of SaidaDescricao do not do.
        Abort();
    }
    lblAutoTextoTransp->setText(nome.toString());
}

// ---------------------------------------------------------------- PIS/COFINS

bool TF_Entidade2_Transportadora::ValidaSituacaoPisCofins()
{
    // Has three outcomes: an empty code aborts, a refused code shows a message and returns false,
    // and an accepted one returns true. Callers that must go on with an empty code have to test
    // for it first, as edtSituacaoTributariaPisCofinsExit does with the edit's text.
    TField* codigo = Campo("SITUACAO_TRIBUTARIA_PIS_COFINS");
    if (codigo->IsNull() || codigo->AsString().isEmpty())
        Abort();
    const QVariant operacao = entities::transportadora::OperacaoPisCofins(codigo->AsString());
    // For an unknown code the fields are left as they are; clearing them is up to the caller.
    if (operacao.isNull()) {
        MessageDlg(QStringLiteral("ATENÇÃO: Situação Tributária não cadastrada!"), MsgKind::Information, kOK);
        return false;
    }
    // Only 'E' is refused. A code whose operation is 'S' returns true here; one with 'E' falls
    // through, gets the message, and has both its code and its description cleared before false is
    // returned.
    if (operacao.toString() != QLatin1String("E"))
        return true;
    MessageDlg(QStringLiteral("ATENÇÃO: Situação Tributária inválida! Selecione uma Situação Tributária de Saída!"),
               MsgKind::Information, kOK);
    codigo->Clear();
    Campo("DESC_SITUACAO_PIS_COFIS")->Clear();
    return false;
}

void TF_Entidade2_Transportadora::edtSituacaoTributariaPisCofinsExit(QObject*)
{
    // Comes first because every normal path below writes or clears fields of the row, including
    // the one for an empty edit.
    PoeEmEdicao();
    if (edtSituacaoTributariaPisCofins->text().trimmed().isEmpty()) {
        Campo("SITUACAO_TRIBUTARIA_PIS_COFINS")->Clear();
        Campo("DESC_SITUACAO_PIS_COFIS")->Clear();
        return;
    }
    // The check must pass before the description is fetched. A code with operation 'S' passes and
    // then also meets the lookup's OPERACAO = 'S' condition, so its description is written.
    if (ValidaSituacaoPisCofins()) {
        Campo("DESC_SITUACAO_PIS_COFIS")
            ->SetValue(BuscaCampo(QStringLiteral("TAVRO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), QStringLiteral("OPERACAO = 'S'"),
                                  Campo("SITUACAO_TRIBUTARIA_PIS_COFINS")->AsString()));
        return;
    }
    // Both refusals end here. For an 'E' code the clearing repeats what the check has done, but
    // for an unknown code it is the only place where the fields are emptied. The focus then goes
    // back for another try.
    Campo("SITUACAO_TRIBUTARIA_PIS_COFINS")->Clear();
    Campo("DESC_SITUACAO_PIS_COFIS")->Clear();
    Foca(edtSituacaoTributariaPisCofins);
}
