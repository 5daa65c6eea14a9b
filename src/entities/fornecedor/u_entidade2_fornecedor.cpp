/*
 * Loads, edits and stores the supplier row of the entity on the detail screen, and records its
 * purchase blocks. The constructor builds queries, then controls; FormCreate binds the row's query
 * to the detail screen's entity and opens it with its lists, and FormShow decides what is visible
 * and enabled. The save button, the close question and the list buttons all store through
 * GravaDados. The block state is no column of the row: the newest row of a history table holds it,
 * and it is read again whenever the supplier row opens or scrolls.
 */
#include "entities/fornecedor/u_entidade2_fornecedor.h"

#include "entities/componentes.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/registro_telas.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QStringList>
#include <QToolButton>

using namespace tavro;
using namespace tavro::ui;

// Set at the end of the constructor and cleared by FormDestroy or the destructor, so it is null
// while no screen exists. It does not own the screen.
TF_Entidade2_Fornecedor* F_Entidade2_Fornecedor = nullptr;

namespace {

// The entity's columns the role save copies into the row on every save (ID_ENTIDADE first).
const char* const kColunasEntidade[] = {
    "ID_ENTIDADE", "TIPO_PESSOA", "CGC", "INSCRICAO_ESTADUAL", "RAZAO_SOCIAL", "NOME_FANTASIA", "CEP", "ENDERECO", "NUMERO",
    "BAIRRO",      "CIDADE",      "UF",  "CAIXA_POSTAL",       "E_MAIL",       "FONE",          "FAX",
};
// The screen's own stored columns.
const char* const kColunasFornecedor[] = {
    "CGC_MATRIZ",
    "NOME_VENDEDOR",
    "FORMA_LANCAMENTO",
    "CODIGO_BANCO",
    "CODIGO_AGENCIA",
    "DIGITO_AGENCIA",
    "CONTA_CORRENTE_FORNECEDOR",
    "DIGITO_CONTA_CORRENTE",
    "TIPO_CHAVE",
    "CHAVE_PIX",
    "ID_LAYOUT_ORDEM_COMPRA",
    "ID_TIPO_FORNECEDOR",
    "FORMA_ENVIO_COTACAO",
    "ORGAO_EMISSOR_RG",
    "NUMERO_INSCRICAO_INSS",
    "TIPO_FORNECEDOR",
    "SUJEITO_PRAZO_FIXO_VECTO",
    "CBO",
    "SITUACAO",
    "TIPO_CONTA",
    "SIF",
    "ORGAO_SANITARIO",
    "FORMA_RECEPCAO_PROD_MAT",
    "ID_LAYOUT_ARQUIVO_EXP_REC",
    "ID_LAYOUT_ETIQUETA_TERCEIROS",
    "NATUREZA_ESTABELECIMENTO",
    "FORMA_CALCULO_DIFAL",
    "SUJEITO_RETENCAO_IVA",
    "LIMINAR_EXCLUIR_ICMS_BASE_PIS",
    "PREVIDENCIA_SOBRE_RECEITA_BRU",
    "PRECO_JUSTO",
    "QUALIDADE",
    "PONTUALIDADE",
    "ATENDIMENTO",
    "INDICE_DESEMPENHO",
    "CHEQUE_DEVOLVIDO",
    "CHEQUE_ROUBADO",
    "PROTESTO",
    "ACAO_JUDICIAL",
    "PONTUALIDADE_PAGTOS",
    "BALANCO_ATUAL",
    "BALANCO_ULTIMO",
    "BALANCO_PENULTIMO",
    "CODIGO_CONTA_CONTABIL",
    "ID_HISTORICO",
};
// Goes right after the verb of the supplier and block statements. SQL takes it as a comment, so it
// marks the statement without changing its result.
const QString kTag = QStringLiteral("/*PRG # 4371*/");

// The select list of the row: every stored column, the commitment read, the sanitary authority
// computed ("SIF" for a raw-material supplier with an inspection number and no authority).
QString ColunasSelect()
{
    // These two are added by hand because the column arrays also feed the INSERT and the UPDATE. A
    // column put in an array is read and written; the code must not change on an update, and the
    // commitment is never written here.
    QStringList c{QStringLiteral("F.CODIGO_FORNECEDOR"), QStringLiteral("F.CODIGO_EMPENHO")};
    for (const char* n : kColunasEntidade)
        c << QStringLiteral("F.") + QString::fromLatin1(n);
    // The computed column keeps the name ORGAO_SANITARIO, so the field still matches the parameter
    // of that name in the insert and update. With TIPO_FORNECEDOR 'P', an inspection number and a
    // null authority the field reads 'SIF'; with another type the null stays null.
    for (const char* n : kColunasFornecedor) {
        const QString nome = QString::fromLatin1(n);
        if (nome == QLatin1String("ORGAO_SANITARIO"))
            c << QStringLiteral(
                "CASE WHEN F.ORGAO_SANITARIO IS NULL AND F.TIPO_FORNECEDOR = 'P' AND F.SIF IS NOT NULL\n"
                "            THEN 'SIF' ELSE F.ORGAO_SANITARIO END \"ORGAO_SANITARIO\"");
        else
            c << QStringLiteral("F.") + nome;
    }
    return c.join(QStringLiteral(",\n       "));
}

// Built during static initialisation, which puts the class name and its factory in the screen
// registry. No screen is created until the factory is called.
const entities::TRegistroTela inscricao(QStringLiteral("TF_Entidade2_Fornecedor"),
                                        [](QWidget* owner) -> TForm* { return TForm::Create<TF_Entidade2_Fornecedor>(owner); });

}  // namespace

// criaDados goes first because the queries and data sources are null until it has run. The global
// is set last, so it never points to a half-built screen, even when one of the steps throws.
TF_Entidade2_Fornecedor::TF_Entidade2_Fornecedor(QWidget* owner) : TTelaPapel(owner, entities::Papel::Fornecedor)
{
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor"));
    SetCaption(QStringLiteral("Fornecedor"));
    setFixedSize(790, 780);
    criaDados();
    criaControles();
    criaCamposCodificados();
    F_Entidade2_Fornecedor = this;
}

// Clears the global only if it still points to this screen: a second instance built later has
// replaced it, and destroying the older one must not wipe the newer pointer.
TF_Entidade2_Fornecedor::~TF_Entidade2_Fornecedor()
{
    if (F_Entidade2_Fornecedor == this)
        F_Entidade2_Fornecedor = nullptr;
}

// Builds the queries, their SQL and their event handlers, but opens none of them. The SELECT,
// INSERT and UPDATE of the supplier all come from the same two column arrays, so a new stored
// column is added in one place.
void TF_Entidade2_Fornecedor::criaDados()
{
    using entities::NovaQuery;
    // The joins are LEFT joins, so a supplier with an empty bank, account or layout code still
    // returns its row, with null descriptions. The joined columns are for display: they are in
    // neither array and so are never written.
    CriaPapel(
        {"qryFornecedor",
         QStringLiteral(
             "SELECT %1 %2,\n"
             "       CC.CONTA, CC.DESCRICAO \"DESCRICAO_CONTA\",\n"
             "       H.CODIGO_HISTORICO, H.DESCRICAO \"DESCRICAO_HISTORICO\",\n"
             "       EMP.DESCRICAO \"DESCRICAO_EMPENHO\",\n"
             "       LOC.DESCRICAO \"LAYOUT_ORDEM_COMPRA\",\n"
             "       TF.CODIGO_TIPO_FORNECEDOR, TF.DESCRICAO,\n"
             "       B.NOME \"DESCRICAO_BANCO\",\n"
             "       LA.DESCRICAO \"DESCRICAO_MODELO_ARQUIVO\",\n"
             "       LE.DESCRICAO \"DESCRICAO_MODELO_ETIQUETA\",\n"
             "       CASE F.FORMA_RECEPCAO_PROD_MAT\n"
             "            WHEN 0 THEN 'Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo'\n"
             "            WHEN 1 THEN 'Recepcionar pela Etiqueta do Fornecedor usando dados do codbar'\n"
             "            WHEN 2 THEN 'Recepcionar com Etiqueta Própria e completar dados'\n"
             "            WHEN 3 THEN 'Recepcionar com Etiqueta Própria manualmente'\n"
             "            WHEN 4 THEN 'Gerar Etiquetas Automaticamente usando dados do arquivo'\n"
             "            ELSE 'Sem Regra Definida' END \"DESC_FORMA_RECEPCAO_PROD_MAT\"\n"
             "  FROM TAVRO_MAT.FORNECEDOR F\n"
             "  LEFT JOIN TAVRO_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = F.CODIGO_CONTA_CONTABIL\n"
             "  LEFT JOIN TAVRO_FIS.HISTORICO H ON H.ID_HISTORICO = F.ID_HISTORICO\n"
             "  LEFT JOIN TAVRO_GER.EMPENHO EMP ON EMP.CODIGO_EMPENHO = F.CODIGO_EMPENHO\n"
             "  LEFT JOIN TAVRO_MAT.LAYOUT_ORDEM_COMPRA LOC ON LOC.ID_LAYOUT_ORDEM_COMPRA = F.ID_LAYOUT_ORDEM_COMPRA\n"
             "  LEFT JOIN TAVRO_MAT.TIPO_FORNECEDOR TF ON TF.ID_TIPO_FORNECEDOR = F.ID_TIPO_FORNECEDOR\n"
             "  LEFT JOIN TAVRO_FIN.BANCO B ON B.CODIGO_BANCO = F.CODIGO_BANCO\n"
             "  LEFT JOIN TAVRO_VEN.LAYOUT_ARQUIVO_EXP_REC LA ON LA.ID_LAYOUT_ARQUIVO_EXP_REC = F.ID_LAYOUT_ARQUIVO_EXP_REC\n"
             "  LEFT JOIN TAVRO_VEN.LAYOUT_ETIQUETA_TERCEIROS LE ON LE.ID_LAYOUT_ETIQUETA_TERCEIROS = F.ID_LAYOUT_ETIQUETA_TERCEIROS\n"
             " WHERE F.ID_ENTIDADE = :ID_ENTIDADE")
             .arg(kTag, ColunasSelect()),
         "usqlFornecedor", "dsFornecedor", kTag});
    // The base class holds these once CriaPapel has run, so they can be fetched only after it. The
    // rest of the class uses them under these names.
    qryFornecedor = QueryPapel();
    usqlFornecedor = UpdatePapel();
    dsFornecedor = FontePapel();
    qryFornecedor->ParamByName(QStringLiteral("ID_ENTIDADE")).SetDataType(ftFloat);

    // The insert writes every stored column with the key and the entity; the modify leaves them
    // (and the commitment, which the screen only reads) as they are.
    QStringList sets, colunas, valores;
    // CEP gives "CEP = :CEP" for the update, and "CEP" with ":CEP" for the insert. ID_ENTIDADE
    // goes to the insert only, since the update finds its row by it. The lists colunas and valores
    // must grow together, because the INSERT pairs them by position.
    for (const char* c : kColunasEntidade) {
        const QString n = QString::fromLatin1(c);
        if (n != QLatin1String("ID_ENTIDADE"))
            sets << QStringLiteral("  %1 = :%1").arg(n);
        colunas << n;
        valores << QLatin1Char(':') + n;
    }
    for (const char* c : kColunasFornecedor) {
        const QString n = QString::fromLatin1(c);
        sets << QStringLiteral("  %1 = :%1").arg(n);
        colunas << n;
        // The default 'U' applies to the insert alone: the update line above writes the field as
        // it stands, so a null stays null there.
        valores << (n == QLatin1String("FORMA_CALCULO_DIFAL") ? QStringLiteral("COALESCE(:%1, 'U')").arg(n)
                                                              : QLatin1Char(':') + n);
    }
    // The supplier code is in neither array, so it is written by hand at the head of both the
    // column and the value list, which keeps the two aligned.
    usqlFornecedor->InsertSQL().SetText(QStringLiteral("INSERT %1 INTO TAVRO_MAT.FORNECEDOR\n  (CODIGO_FORNECEDOR, ").arg(kTag) +
                                        colunas.join(QStringLiteral(", ")) +
                                        QStringLiteral(")\nVALUES\n  (:CODIGO_FORNECEDOR, ") +
                                        valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
    // The row is found by its entity and not by the supplier code, using the OLD_ value, the one
    // the row was loaded with.
    usqlFornecedor->ModifySQL().SetText(QStringLiteral("UPDATE %1 TAVRO_MAT.FORNECEDOR\nSET\n").arg(kTag) +
                                        sets.join(QStringLiteral(",\n")) +
                                        QStringLiteral("\nWHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    usqlFornecedor->DeleteSQL().SetText(
        QStringLiteral("DELETE %1 FROM TAVRO_MAT.FORNECEDOR\nWHERE ID_ENTIDADE = :OLD_ID_ENTIDADE").arg(kTag));
    // Set before FormCreate opens the query, so the first open already runs the AfterOpen handler.
    // The lambdas hold a bare pointer to the screen, so the query must not outlive it.
    qryFornecedor->OnNewRecord = [this](TDataSet* d) { qryFornecedorNewRecord(d); };
    qryFornecedor->AfterInsert = [this](TDataSet* d) { qryFornecedorAfterInsert(d); };
    qryFornecedor->AfterOpen = [this](TDataSet* d) { qryFornecedorAfterOpen(d); };
    qryFornecedor->AfterScroll = [this](TDataSet* d) { qryFornecedorAfterScroll(d); };
    qryFornecedor->BeforePost = [this](TDataSet* d) { qryFornecedorBeforePost(d); };
    qryFornecedor->OnUpdateError = [this](TDataSet* d, EDatabaseError& e, TUpdateKind k, TUpdateAction& a) {
        qryFornecedorUpdateError(d, e, k, a);
    };
    dsFornecedor->OnDataChange = [this](TDataSource*, TField* f) { dsFornecedorDataChange(f); };
    // A state change has no field to report. The handler ignores its argument, so field and state
    // changes take the same path.
    dsFornecedor->OnStateChange = [this](TDataSource*) { dsFornecedorDataChange(nullptr); };

    // Shows the history oldest first. The CASE turns every type but 'B', null included, into
    // 'Desbloqueado', so the TIPO of this list is display text; code that needs the raw letter
    // reads Q_Verifica.
    qryBloqueio =
        NovaQuery(this, "qryBloqueio",
                  QStringLiteral("SELECT %1 SEQUENCIAL_HISTORICO_BLOQUEIO, DATA, MOTIVO,\n"
                                 "       CASE TIPO WHEN 'B' THEN 'Bloqueado' ELSE 'Desbloqueado' END \"TIPO\", USUARIO\n"
                                 "  FROM TAVRO_MAT.HISTORICO_BLOQUEIO_FORNECEDOR\n"
                                 " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                                 " ORDER BY SEQUENCIAL_HISTORICO_BLOQUEIO")
                      .arg(kTag));
    qryBloqueio->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetDataType(ftFloat);
    dsBloqueio = new TDataSource(this);
    dsBloqueio->setObjectName(QStringLiteral("dsBloqueio"));
    dsBloqueio->SetDataSet(qryBloqueio);
    // The highest sequence number is the newest entry, and its type is the current state. A
    // supplier with no history returns no row and counts as not blocked.
    Q_Verifica = NovaQuery(this, "Q_Verifica",
                           QStringLiteral("SELECT %1 TIPO FROM TAVRO_MAT.HISTORICO_BLOQUEIO_FORNECEDOR\n"
                                          " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                                          " ORDER BY SEQUENCIAL_HISTORICO_BLOQUEIO DESC LIMIT 1")
                               .arg(kTag));
    Q_Verifica->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetDataType(ftFloat);
    // Gives only the reason, the type and the supplier; the sequence, date and user that the
    // history list shows are left to the database.
    Q_Bloquear =
        NovaQuery(this, "Q_Bloquear",
                  QStringLiteral("INSERT %1 INTO TAVRO_MAT.HISTORICO_BLOQUEIO_FORNECEDOR (MOTIVO, TIPO, CODIGO_FORNECEDOR)\n"
                                 "VALUES (:MOTIVO, :TIPO, :CODIGO_FORNECEDOR)")
                      .arg(kTag));
    Q_Bloquear->ParamByName(QStringLiteral("MOTIVO")).SetDataType(ftString);
    Q_Bloquear->ParamByName(QStringLiteral("TIPO")).SetDataType(ftString);
    Q_Bloquear->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetDataType(ftFloat);

    // A fixed list with no table behind it. In a UNION the first SELECT names the columns, so only
    // that one carries the aliases.
    Q_NaturezaEstabelecimento = NovaQuery(this, "Q_NaturezaEstabelecimento",
                                          QStringLiteral("SELECT 0 \"CODIGO\", '' \"DESCRICAO\" FROM DUAL UNION ALL\n"
                                                         "SELECT 1, 'Distribuidor' FROM DUAL UNION ALL\n"
                                                         "SELECT 2, 'Fabricante' FROM DUAL UNION ALL\n"
                                                         "SELECT 3, 'Operador Logístico' FROM DUAL UNION ALL\n"
                                                         "SELECT 4, 'Importador' FROM DUAL"));
    dsNaturezaEstabelecimento = new TDataSource(this);
    dsNaturezaEstabelecimento->setObjectName(QStringLiteral("dsNaturezaEstabelecimento"));
    dsNaturezaEstabelecimento->SetDataSet(Q_NaturezaEstabelecimento);
}

// ---------------------------------------------------------------- small helpers

double TF_Entidade2_Fornecedor::Codigo() const
{
    // A closed query gives 0 instead of a field read, which lets the block check ask for the code
    // whatever the state of the supplier query.
    return qryFornecedor->Active() ? Campo("CODIGO_FORNECEDOR")->AsFloat() : 0;
}

// Takes the key from the current supplier row, so that row must be loaded first. Parameter and
// column are named apart because the lists do not share one key: most use the supplier code, the
// bank accounts the entity.
void TF_Entidade2_Fornecedor::AbreLista(TQuery* lista, const char* parametro, const char* coluna)
{
    entities::AbreLista(lista, parametro, Campo(coluna)->AsFloat());
}

// ---------------------------------------------------------------- lifecycle

void TF_Entidade2_Fornecedor::FormCreate(QObject*)
{
    // Everything below needs the detail screen: its entity source feeds the row's query, and
    // FormShow reads its entity query. Stopping here avoids using a null pointer.
    if (!F_Entidade2_Detalhe)
        throw Exception(QStringLiteral("A tela TF_Entidade2_Fornecedor precisa da tela de entidade aberta."));
    entities::EscondeNovo(*this);
    PageControl1->SetActivePage(tsInformacoes);
    // Must be read before the query opens, because the AfterOpen handler puts this mask on
    // CGC_MATRIZ.
    MASK_CNPJ = GetConfiguracao(QStringLiteral("mascara_cnpj")).toString();
    // The row of the entity the detail screen shows.
    qryFornecedor->Close();
    // No value for :ID_ENTIDADE is set in this class; it comes from the entity source linked here.
    // The query is closed first so that the open reads the row of that entity.
    qryFornecedor->SetDataSource(F_Entidade2_Detalhe->dsEntidade);
    qryFornecedor->Open();
    // The lists; a supplier not stored yet has none.
    AbreLista(ContasCategoria.Query, "CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR");
    AbreLista(qryBloqueio, "CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR");
    AbreLista(ContasEmpresa.Query, "CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR");
    // Bank accounts hang on the entity and not on the supplier, so this list can have rows before
    // the supplier is stored.
    AbreLista(ContasBancarias.Query, "ID_ENTIDADE", "ID_ENTIDADE");
    AbreLista(Ocorrencias.Query, "CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR");
    AbreLista(Armazens.Query, "CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR");
    AbreLista(Grupos.Query, "CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR");
    // A supplier not stored yet shows its tax marks unticked.
    if (qryFornecedor->IsEmpty()) {
        // The controls are looked up by name, and the cast gives null for one that is absent or of
        // another type, which is then skipped.
        for (const char* marca : {"DBCheckBox_RetencaoIVA", "DBCheckBox_Liminar"})
            if (auto* c = qobject_cast<TDBCheckBox*>(Controle(QString::fromLatin1(marca))))
                c->setChecked(false);
    }
}

void TF_Entidade2_Fornecedor::FormShow(QObject*)
{
    // The lookup lists read again.
    Q_NaturezaEstabelecimento->Close();
    Q_NaturezaEstabelecimento->Open();
    for (TQuery* lista : {Q_Orgao_Sanitario, Qry_FormaRecepcao}) {
        lista->Close();
        lista->Open();
    }
    // Warehouses only in agribusiness companies.
    const QString ramo = GetRamoAtividade(GetEmpresaAtual().toDouble()).toUpper();
    // The activity was upper-cased above, so "agri" matches too; any other value hides the tab.
    tsArmazem->SetTabVisible(ramo == QLatin1String("AGRI"));
    // The RG and INSS fields for a natural person; SEFIP with the payroll.
    TQuery* entidade = F_Entidade2_Detalhe->qryEntidade;
    // The two tests read different rows: this panel follows the entity's TIPO_ENTIDADE, while
    // SEFIP follows the supplier row's own TIPO_PESSOA and also needs the payroll setting to be 1.
    Panel8->setVisible(entidade->FieldByName(QStringLiteral("TIPO_ENTIDADE"))->AsString() == QLatin1String("F"));
    gbSEFIP->setVisible(GetConfiguracao(QStringLiteral("utiliza_folha_pagamento")).toInt() == 1 &&
                        Campo("TIPO_PESSOA")->AsString() == QLatin1String("F"));
    entities::RegraAtividade(*this, entities::EntidadeAtiva());
    // The lookup list boxes follow the entity too (the rule leaves them alone).
    for (TDBLookupComboBox* lista : findChildren<TDBLookupComboBox*>())
        lista->setEnabled(entities::EntidadeAtiva());
    // These calls come after the activity rule and the loop, which enable controls by the entity's
    // activity alone. Run earlier, their narrower rules, such as the agency waiting for a bank,
    // could be overwritten.
    HabilitaCamposSanitarios();
    HabilitaBotoesFornecimento();
    dsFornecedorDataChange(nullptr);
    dsContaCategoriaDataChange(nullptr);
}

// Runs on field and state changes, and by hand from FormShow. The agency is enabled when the
// bank's description has text: a code with no match in the bank table loads a null description and
// keeps it disabled. With the query closed or the entity inactive, the agency control is left as
// it was.
void TF_Entidade2_Fornecedor::dsFornecedorDataChange(TField*)
{
    // The queries exist before the controls, so a data event may arrive while there is no save
    // button yet.
    if (!B_Grava)
        return;
    entities::GravaSegueEstado(*this, qryFornecedor);
    // The agency only after a known bank.
    if (QWidget* agencia = Controle(QStringLiteral("dbeAgencia"));
        agencia && qryFornecedor->Active() && entities::EntidadeAtiva())
        agencia->setEnabled(!Campo("DESCRICAO_BANCO")->AsString().isEmpty());
}

void TF_Entidade2_Fornecedor::qryFornecedorAfterOpen(TDataSet*)
{
    // The masks belong to the fields, so they are set again after each open. MASK_CNPJ holds its
    // value by then because FormCreate reads it before opening.
    Campo("CGC_MATRIZ")->SetEditMask(MASK_CNPJ);
    Campo("NUMERO_INSCRICAO_INSS")->SetEditMask(QStringLiteral("999.99999.99-9;0;_"));
    Campo("CBO")->SetEditMask(QStringLiteral("9999-99;0;_"));
    AtualizaBloqueio();
}

void TF_Entidade2_Fornecedor::qryFornecedorAfterScroll(TDataSet*)
{
    AtualizaBloqueio();
}

void TF_Entidade2_Fornecedor::PageControl1Change(QObject*)
{
    TTabSheet* aba = PageControl1->ActivePage();
    // Runs on every tab change, whichever tab is chosen, so models that do not fit the reception
    // form are dropped as soon as the user leaves the reception tab.
    AplicaFormaRecepcao();
    if (aba == TabSheet1) {
        AbreLista(ContasBancarias.Query, "ID_ENTIDADE", "ID_ENTIDADE");
    } else if (aba == tsFornecimento) {
        tsFornecimentoShow(aba);
    } else if (aba == tsContabilidade) {
        // Asked on every visit to the tab, since the answer depends on the current company.
        Pnl_ContaAnaliticaAutomatica->setVisible(UtilizaContaAnaliticaAutomatica(GetEmpresaAtual().toDouble()));
        // isVisibleTo tells whether the panel would show once its tab does. Plain isVisible would
        // also need the tab and the window to be on screen already.
        if (Pnl_ContaAnaliticaAutomatica->isVisibleTo(tsContabilidade))
            PreparaContaAnalitica();
    }
}

// ---------------------------------------------------------------- saving

bool TF_Entidade2_Fornecedor::GravaAntesDaLista()
{
    // A supplier without a row gets one.
    if (qryFornecedor->IsEmpty() && !EmEdicao())
        qryFornecedor->Insert();
    // The row being edited is stored first.
    if (EmEdicao())
        return GravaDados();
    // Reached only when the supplier has a row and nothing is pending. For a new supplier the
    // insert above puts the row in edit, so the call returns the result of GravaDados; false means
    // the caller must not go on.
    return true;
}

void TF_Entidade2_Fornecedor::B_GravaClick(QObject*)
{
    // The toolbar takes no focus: the control being typed in hands over first.
    if (qryFornecedor->Active())
        qryFornecedor->UpdateRecord();
    // The key's exit handler is called by hand because focus does not leave the memo on a toolbar
    // click. It comes after UpdateRecord, so it works on the text just typed, and before the edit
    // test and the save.
    memChavePixExit(memChavePix);
    // With nothing pending the click does nothing and the screen stays open.
    if (!EmEdicao())
        return;
    // The screen closes only after a successful save; a refused one leaves it open with the row
    // still to be corrected.
    if (GravaDados())
        SetModalResult(mrOk);
}

void TF_Entidade2_Fornecedor::B_NovoClick(QObject*)
{
    // hidden: a supplier has one row
}

void TF_Entidade2_Fornecedor::FormCloseQuery(QObject*, bool& canClose)
{
    // Saving is passed as a callback, so the question decides whether it runs. A row still in edit
    // once closing is allowed was not saved, and is cancelled below so that no pending change is
    // left when FormClose closes the query.
    entities::PerguntaGravar(
        m_grava, [this] { return GravaDados(); }, canClose);
    if (canClose && EmEdicao())
        qryFornecedor->Cancel();  // No: the pending change is dropped
}

void TF_Entidade2_Fornecedor::FormClose(QObject*, TCloseAction&)
{
    // The lists close before the supplier row, which supplies their keys and therefore goes last.
    qryBloqueio->Close();
    ContasCategoria.Query->Close();
    Ocorrencias.Query->Close();
    Armazens.Query->Close();
    Materiais.Query->Close();
    Grupos.Query->Close();
    qryFornecedor->Close();
}

void TF_Entidade2_Fornecedor::FormDestroy(QObject*)
{
    if (F_Entidade2_Fornecedor == this)
        F_Entidade2_Fornecedor = nullptr;
}

void TF_Entidade2_Fornecedor::qryFornecedorUpdateError(TDataSet*, EDatabaseError& e, TUpdateKind, TUpdateAction& action)
{
    MessageDlg(QStringLiteral("Erro durante a gravação dos dados.\r") + e.Message(), MsgKind::Error, kOK);
    // The user has already seen the database's message, so the update is given up here.
    action = uaAbort;
}

// ---------------------------------------------------------------- the purchase block

void TF_Entidade2_Fornecedor::AtualizaBloqueio()
{
    // The query is closed before its parameter changes, so the open reads the history of the
    // current supplier. The button offers the opposite of the state found: newest type 'B' gives
    // "Desbloquear Compra", while 'D' or no history gives "Bloquear Compra".
    Q_Verifica->Close();
    Q_Verifica->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(Codigo());
    Q_Verifica->Open();
    const bool bloqueado = !Q_Verifica->IsEmpty() && Q_Verifica->Fields(0)->AsString() == QLatin1String("B");
    Q_Verifica->Close();
    // The button may not exist yet when a data event gets here. Both captions mark the letter b,
    // so the shortcut stays the same in either state.
    if (b_bloquear)
        b_bloquear->setText(bloqueado ? QStringLiteral("Des&bloquear Compra") : QStringLiteral("&Bloquear Compra"));
}

void TF_Entidade2_Fornecedor::b_bloquearClick(QObject*)
{
    // A history row needs the supplier's code: a supplier not stored yet is stored first.
    if (!GravaAntesDaLista())
        return;
    // Asked after the supplier is stored. If the box is dismissed there is no value and no history
    // row is written, but the supplier saved above stays saved.
    const std::optional<QString> motivo = InputBox(QStringLiteral("Motivo"), QStringLiteral("Motivo: "), QString());
    if (!motivo)
        return;
    // The state is read again from the history and not from the button's caption, so the new entry
    // reverses the newest one even if another was added while the user typed the reason.
    Q_Verifica->Close();
    Q_Verifica->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(Codigo());
    Q_Verifica->Open();
    const bool bloqueado = !Q_Verifica->IsEmpty() && Q_Verifica->Fields(0)->AsString() == QLatin1String("B");
    Q_Verifica->Close();
    Q_Bloquear->ParamByName(QStringLiteral("MOTIVO")).SetAsString(*motivo);
    // Each click adds the opposite entry: after 'B' it writes 'D', and after 'D' or an empty
    // history it writes 'B'. Earlier rows are kept, which is what makes the newest one the current
    // state.
    Q_Bloquear->ParamByName(QStringLiteral("TIPO")).SetAsString(bloqueado ? QStringLiteral("D") : QStringLiteral("B"));
    Q_Bloquear->ParamByName(QStringLiteral("CODIGO_FORNECEDOR")).SetAsFloat(Codigo());
    Q_Bloquear->ExecSQL();
    // The insert does not touch the supplier row, so no event of that row refreshes the caption;
    // it is refreshed here, and the history list is reopened to show the new entry.
    AtualizaBloqueio();
    AbreLista(qryBloqueio, "CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR");
}
