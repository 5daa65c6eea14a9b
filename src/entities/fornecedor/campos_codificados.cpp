// The supplier row's coded fields (TF_PesquisaGlobal, word search): the purchase-order layout, the
// supplier type, the bank (written as an integer), the ledger account (the accounts open to
// suppliers, refused on leaving when it is none of them), the history and the two reception models
// (checked on leaving, abas/recebimento.cpp).

#include "entities/fornecedor/u_entidade2_fornecedor.h"

#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

using namespace tavro;
using namespace tavro::ui;
using tavro::entities::CampoPorPalavra;
using tavro::entities::TCampoCodificado;
using tavro::entities::TCodigoVazio;

namespace {

// The active last-level accounts listed for suppliers (alias C).
const char* const kContaFornecedor =
    "pkg_conta_contabil.possui_filhos(C.CODIGO_CONTA_CONTABIL) = 0 AND C.ATIVA = 1\n"
    "   AND EXISTS (SELECT 1 FROM TAVRO_FIS.CONTA_CONTABIL_FORNECEDOR CF WHERE CF.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)";

}  // namespace

// Describes seven coded fields, adjusts those that differ from the plain word search, and hands
// them over together with their edits and buttons. Adjustments have to come before the closing
// call, which receives copies of these local descriptions.
void TF_Entidade2_Fornecedor::criaCamposCodificados()
{
    // The first two names are columns of the supplier row, the next three the table with its text
    // and key columns. In every field here the closing number agrees with the position of the code
    // in the SELECT, 2 in this one and 1 where the code comes first, so reordering the columns
    // means changing it too.
    TCampoCodificado layout =
        CampoPorPalavra("ID_LAYOUT_ORDEM_COMPRA", "LAYOUT_ORDEM_COMPRA", "Tavro_Mat.LayOut_Ordem_Compra", "descricao",
                        "id_layout_ordem_compra", true, TCodigoVazio::Mantem,
                        QStringLiteral("SELECT /*PRG # 4371*/ Descricao \"Descrição\", Id_LayOut_Ordem_Compra \"Código\"\n"
                                       "  FROM TAVRO_MAT.LayOut_Ordem_Compra WHERE Descricao LIKE :wordsearch"),
                        2);
    // Here the description column of the supplier row is plainly called DESCRICAO.
    TCampoCodificado tipo =
        CampoPorPalavra("CODIGO_TIPO_FORNECEDOR", "DESCRICAO", "Tavro_Mat.Tipo_Fornecedor", "descricao", "codigo_tipo_fornecedor",
                        true, TCodigoVazio::Mantem,
                        QStringLiteral("SELECT /*PRG # 4371*/ Descricao \"Descrição\", Codigo_Tipo_Fornecedor \"Código\"\n"
                                       "  FROM TAVRO_MAT.TIPO_FORNECEDOR WHERE Descricao LIKE :wordsearch"),
                        2);
    TCampoCodificado banco =
        CampoPorPalavra("CODIGO_BANCO", "DESCRICAO_BANCO", "TAVRO_FIN.BANCO", "NOME", "CODIGO_BANCO", true, TCodigoVazio::Mantem,
                        QStringLiteral("SELECT /*PRG # 4371*/ Nome \"Nome\", Codigo_Banco \"Código\"\n"
                                       "  FROM TAVRO_FIN.Banco WHERE Nome LIKE :wordsearch"),
                        2);
    banco.escrita = entities::TEscritaCodigo::Inteiro;
    // Search, exit check and permission count share kContaFornecedor, so they agree on which
    // accounts are open to suppliers. The condition refers to alias C, which every query using it
    // must declare. Classificação is selected as well because a SELECT DISTINCT can sort only by
    // what it selects.
    TCampoCodificado conta = CampoPorPalavra(
        "CONTA", "DESCRICAO_CONTA", "TAVRO_FIS.Conta_Contabil", "Descricao", "CONTA", false, TCodigoVazio::Propria,
        QStringLiteral("SELECT /*PRG # 4371*/ DISTINCT C.Conta \"Conta\", C.descricao \"Descrição\",\n"
                       "       C.classificacao \"Classificação\"\n"
                       "  FROM TAVRO_FIS.Conta_Contabil C\n"
                       " WHERE ") +
            QString::fromLatin1(kContaFornecedor) +
            QStringLiteral("\n   AND C.Descricao LIKE :wordsearch\n ORDER BY C.classificacao"),
        1);
    // Counts the open accounts before the search opens. An empty count gives a message but does
    // not stop the search. The dialog is copied into the lambda because conta is local to this
    // method.
    conta.pesquisa = [this, dialogo = conta.dialogo] {
        // Zero stands for no company filter.
        VerificaPermissaoContas(0);
        return entities::AbrePesquisa(dialogo, qryFornecedor);
    };
    // The exit ignores its sender, so a null one will do.
    conta.saida = [this](TDataSet*) { dbeContaContabilExit(nullptr); };
    TCampoCodificado historico =
        CampoPorPalavra("CODIGO_HISTORICO", "DESCRICAO_HISTORICO", "TAVRO_FIS.historico", "Descricao", "Codigo_Historico", true,
                        TCodigoVazio::Limpa,  // an empty edit clears the description
                        QStringLiteral("SELECT /*PRG # 4371*/ Descricao \"Descrição\", Codigo_Historico \"Código\"\n"
                                       "  FROM TAVRO_FIS.Historico WHERE Descricao LIKE :wordsearch"),
                        2);
    // The reception models: active reception file layouts, active label layouts; their exits check.
    TCampoCodificado arquivo =
        CampoPorPalavra("ID_LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO_MODELO_ARQUIVO", "tavro_ven.layout_arquivo_exp_rec", "descricao",
                        "id_layout_arquivo_exp_rec", true, TCodigoVazio::Propria,
                        QStringLiteral("SELECT /*PRG # 4371*/ id_layout_arquivo_exp_rec \"Código\", descricao \"Descrição\"\n"
                                       "  FROM tavro_ven.layout_arquivo_exp_rec\n"
                                       " WHERE recepcao = 1 AND ativo = 1 AND descricao LIKE :wordsearch"),
                        1);
    // The search offers only active reception layouts, but a typed code bypasses that list, so the
    // exit repeats both conditions and tells the user which one failed.
    arquivo.saida = [this](TDataSet*) { DBE_RecModeloArquivoFornecedorExit(nullptr); };
    TCampoCodificado etiqueta =
        CampoPorPalavra("ID_LAYOUT_ETIQUETA_TERCEIROS", "DESCRICAO_MODELO_ETIQUETA", "tavro_ven.layout_etiqueta_terceiros",
                        "descricao", "id_layout_etiqueta_terceiros", true, TCodigoVazio::Propria,
                        QStringLiteral("SELECT /*PRG # 4371*/ id_layout_etiqueta_terceiros \"Código\", descricao \"Descrição\",\n"
                                       "       leituras \"Leituras\"\n"
                                       "  FROM tavro_ven.layout_etiqueta_terceiros\n"
                                       " WHERE ativo = 1 AND descricao LIKE :wordsearch"),
                        1);
    // Likewise for labels: the exit tests a typed code for the active mark that the search already
    // requires.
    etiqueta.saida = [this](TDataSet*) { DBE_RecModeloEtiquetaFornecedorExit(nullptr); };
    // Each line joins the edit, its search button and the description. The names must match the
    // controls' object names, and those of the first five fields appear again in the handlers
    // below.
    LigaCamposCodificados({{"DBEdit26", "b_layout", layout},
                           {"DBEdit31", "b_Tipo", tipo},
                           {"dbeBanco", "sbPesquisaBanco", banco},
                           {"dbeContaContabil", "sbPesquisaContaContabil", conta},
                           {"DBEdit3", "PesquisaHistorico", historico},
                           {"DBE_RecModeloArquivoFornecedor", "Btn_RecModeloArquivo", arquivo},
                           {"DBE_RecModeloEtiquetaFornecedor", "Btn_RecModeloEtiqueta", etiqueta}});
}

// This and the handlers that follow hold no logic of their own: a click goes to m_campos under the
// button's name, an exit under the edit's name. The strings must stay equal to those in
// criaCamposCodificados.
void TF_Entidade2_Fornecedor::b_layoutClick(QObject*)
{
    m_campos.Clique(QStringLiteral("b_layout"));
}

void TF_Entidade2_Fornecedor::DBEdit26Exit(QObject*)
{
    m_campos.Saida(QStringLiteral("DBEdit26"));
}

void TF_Entidade2_Fornecedor::b_TipoClick(QObject*)
{
    m_campos.Clique(QStringLiteral("b_Tipo"));
}

void TF_Entidade2_Fornecedor::DBEdit31Exit(QObject*)
{
    m_campos.Saida(QStringLiteral("DBEdit31"));
}

void TF_Entidade2_Fornecedor::sbPesquisaBancoClick(QObject*)
{
    m_campos.Clique(QStringLiteral("sbPesquisaBanco"));
}

void TF_Entidade2_Fornecedor::dbeBancoExit(QObject*)
{
    m_campos.Saida(QStringLiteral("dbeBanco"));
}

void TF_Entidade2_Fornecedor::sbPesquisaContaContabilClick(QObject*)
{
    m_campos.Clique(QStringLiteral("sbPesquisaContaContabil"));
}

void TF_Entidade2_Fornecedor::PesquisaHistoricoClick(QObject*)
{
    m_campos.Clique(QStringLiteral("PesquisaHistorico"));
}

void TF_Entidade2_Fornecedor::DBEdit3Exit(QObject*)
{
    m_campos.Saida(QStringLiteral("DBEdit3"));
}

// Accepts an account only if it meets kContaFornecedor, the same condition as the search list, and
// fills in its description.
void TF_Entidade2_Fornecedor::dbeContaContabilExit(QObject*)
{
    if (!EmEdicao())
        return;
    // A code made only of blanks counts as no account: the old description goes and the edit may
    // be left.
    if (Campo("CONTA")->IsNull() || Campo("CONTA")->AsString().trimmed().isEmpty()) {
        Campo("DESCRICAO_CONTA")->Clear();
        return;
    }
    // The table is given with alias C because the shared condition names its columns through it.
    const QVariant descricao =
        BuscaCampo(QStringLiteral("TAVRO_FIS.Conta_Contabil C"), QStringLiteral("C.Descricao"), QStringLiteral("C.CONTA"),
                   QString::fromLatin1(kContaFornecedor), Campo("CONTA")->AsString());
    // Null means that no description was found under the condition, so an account that exists but
    // is inactive, has children or is not listed for suppliers is refused as well.
    if (descricao.isNull()) {
        MessageDlg(QStringLiteral("Conta não parametrizada, ou não existe no Veltrana"), MsgKind::Warning, kOK);
        // The typed account stays in the row so that it can be corrected, whereas a refused
        // reception model is cleared.
        if (QWidget* edit = Controle(QStringLiteral("dbeContaContabil")))
            edit->setFocus();
        // Ends the exit before the assignment below, so the description keeps its earlier value.
        Abort();
    }
    Campo("DESCRICAO_CONTA")->SetValue(descricao);
}

// Counts the accounts open to suppliers, for one company or for all, and informs the user when
// there are none. It returns nothing and does not abort, so the caller carries on either way.
void TF_Entidade2_Fornecedor::VerificaPermissaoContas(double empresa)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    // With EMPRESA at 0 the first half of the last condition is true for every row and the company
    // is ignored; with 12, only accounts whose CODIGO_EMPRESA is 12 are counted.
    q.SQL().SetText(QStringLiteral("SELECT /*PRG # 4371*/ count(*) FROM TAVRO_FIS.CONTA_CONTABIL C\n WHERE ") +
                    QString::fromLatin1(kContaFornecedor) +
                    QStringLiteral("\n   AND (:EMPRESA = 0 OR C.CODIGO_EMPRESA = :EMPRESA)"));
    // One assignment by name serves both places where the parameter occurs.
    q.ParamByName(QStringLiteral("EMPRESA")).SetAsFloat(empresa);
    q.Open();
    // A count without grouping returns one row even when nothing matches, so the field can be read
    // without testing for an empty result.
    if (q.Fields(0)->AsInteger() <= 0)
        MessageDlg(
            QStringLiteral(
                "Atenção: Usuário sem permissão, Por Favor verifique nos parâmetros contábeis Aba \"Contas de Entidades\"."),
            MsgKind::Information, kOK);
}
