// The agent row's coded fields (TF_PesquisaGlobal2, word search, first operator "Contendo", the
// first column as the result): the commission, closing and team commission types, the ledger
// account (F3 in the order's maximum and in the handheld password opens it too), the cost object
// and the manager with its name label. Of the plain exits only the closing type's skips an empty
// code (keeps its description); the cost object's looks up whatever the code holds (empties it).

#include "entities/representante/u_entidade2_representante.h"

#include "entities/kit/campo_codificado.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QLabel>
#include <QToolButton>

using namespace tavro;
using tavro::entities::CampoPorColuna;
using tavro::entities::TCampoCodificado;
using tavro::entities::TCodigoVazio;

// Describes each coded field as a TCampoCodificado (code column, lookup table and key, picker
// statement, exit) and hands the descriptions to LigaCamposCodificados, paired with the names of
// their edit and button. A field with a saida lambda runs its own exit and passes
// TCodigoVazio::Propria; the others leave the exit to the kit, which the TCodigoVazio value
// steers. The click and exit handlers below hold no logic of their own: they pass a control's name
// to m_campos. The names in the table and in the handlers must therefore stay the same.
void TF_Entidade2_Representante::criaCamposCodificados()
{
    // Captures this, not a local: conta.saida keeps a copy of this lambda and runs after the
    // method has returned.
    auto emEdicao = [this] { return EmEdicao(); };
    TCampoCodificado tipo = CampoPorColuna(
        "ID_TIPO_COMISSAO", "DESCRICAO_TIPO_COMISSAO", "TAVRO_FIN.TIPO_COMISSAO", "Descricao", "ID_TIPO_COMISSAO", true,
        TCodigoVazio::Propria,
        QStringLiteral(
            "SELECT /* PRG #4379 */ ID_Tipo_Comissao \"Código\", Descricao \"Descrição\" FROM TAVRO_FIN.TIPO_COMISSAO"),
        2);
    // The dataset argument is ignored; the form's own exit handler does the work, with the edit as
    // its sender.
    tipo.saida = [this](TDataSet*) { DBEdit1Exit(DBEdit1); };
    TCampoCodificado fechamento =
        CampoPorColuna("ID_TIPO_FECHAMENTO_COMISSAO", "DESC_TIPO_FECHAMENTO_COMISSAO", "Tavro_Fin.tipo_fechamento_comissao",
                       "DESCRICAO", "ID_TIPO_FECHAMENTO_COMISSAO", true, TCodigoVazio::Mantem,
                       QStringLiteral("SELECT /* PRG #4379 */ ID_TIPO_FECHAMENTO_COMISSAO \"Código\", DESCRICAO \"Descrição\" "
                                      "FROM TAVRO_FIN.TIPO_FECHAMENTO_COMISSAO"),
                       2);
    // Shares the table and key of the commission type but fills the row's _EQUIPE columns, so the
    // key column and the row's code column differ in name here. In the picker a null or unlisted
    // COMPOSICAO falls to ELSE and shows as 'Margem'.
    TCampoCodificado equipe = CampoPorColuna(
        "ID_TIPO_COMISSAO_EQUIPE", "DESCRICAO_TIPO_COMISSAO_EQUIPE", "TAVRO_FIN.TIPO_COMISSAO", "Descricao", "ID_TIPO_COMISSAO",
        true, TCodigoVazio::Propria,
        QStringLiteral("SELECT /* PRG #4379 */ ID_Tipo_Comissao \"Código\", Descricao \"Descrição\",\n"
                       "       CASE COMPOSICAO WHEN 'S' THEN 'Padrão' WHEN 'O' THEN 'Sobre Preço' WHEN 'R' THEN 'Repasse'\n"
                       "                       ELSE 'Margem' END \"Método Apuração\"\n"
                       "  FROM TAVRO_FIN.TIPO_COMISSAO"),
        2);
    equipe.saida = [this](TDataSet*) { DBEdit7Exit(DBEdit7); };
    // DISTINCT covers the whole row, not just conta: an account with two classifications is listed
    // twice. ORDER BY may use classificacao because it is in the select list.
    TCampoCodificado conta = CampoPorColuna(
        "NUMERO_CONTA", "DESCRICAO_CONTA", "tavro_fis.conta_contabil", "Descricao", "conta", false, TCodigoVazio::Propria,
        QStringLiteral(
            "SELECT /* PRG #4379 */ distinct(conta) \"Conta\", classificacao \"Classificação\", Descricao \"Descrição\"\n"
            "  FROM TAVRO_FIS.CONTA_CONTABIL\n"
            " WHERE pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0\n"
            "   AND ativa = 1\n"
            " ORDER BY classificacao"),
        3);
    conta.saida = [emEdicao](TDataSet* ds) {
        // The exit writes to the row, so it does nothing unless the screen is in edit.
        if (!emEdicao())
            return;
        // A null account clears the description without a lookup; otherwise the description comes
        // from the active accounts.
        TField* numero = ds->FieldByName(QStringLiteral("NUMERO_CONTA"));
        ds->FieldByName(QStringLiteral("DESCRICAO_CONTA"))
            ->SetValue(numero->IsNull() ? QVariant()
                                        : BuscaCampo(QStringLiteral("tavro_fis.conta_contabil"), QStringLiteral("descricao"),
                                                     QStringLiteral("conta"), QStringLiteral("ativa = 1"), numero->AsString()));
    };
    // The account is handled as text, in line with the AsString in its exit lookup.
    conta.escrita = entities::TEscritaCodigo::Texto;
    TCampoCodificado custo =
        CampoPorColuna("CODIGO_OBJETO_CUSTO", "DESCRICAO_OBJ_CUSTO", "tavro_ger.objeto_custo", "Descricao", "codigo_objeto_custo",
                       true, TCodigoVazio::Limpa,
                       QStringLiteral("SELECT /* PRG #4379 */ codigo_objeto_custo \"Código\", Descricao \"Descrição\"\n"
                                      "  FROM tavro_ger.objeto_custo ORDER BY codigo_objeto_custo"),
                       1);
    // The manager is itself a row of the agent table. The tipo_agente filter stands both here and
    // in the exit lookup; change the two together.
    TCampoCodificado gerente = CampoPorColuna(
        "CODIGO_GERENTE", "", "tavro_fin.representante", "razao_social", "codigo_representante", true, TCodigoVazio::Propria,
        QStringLiteral("SELECT /* PRG #4379 */ codigo_representante \"Código\", razao_social \"Razão Social\",\n"
                       "       Nome_Fantasia \"Nome Fantasia\"\n"
                       "  FROM tavro_fin.representante\n"
                       " WHERE tipo_agente IN ('S','G')\n"
                       " ORDER BY razao_social"),
        2);
    // The manager's name in the label, in any state; an empty code empties it.
    gerente.saida = [this](TDataSet* ds) {
        // Without a current row there is no code to read. An empty dataset in insert state passes
        // on, since the new row already has its fields.
        if (!ds->Active() || (ds->IsEmpty() && ds->State() == dsBrowse)) {
            lblGerente->clear();
            return;
        }
        TField* codigo = ds->FieldByName(QStringLiteral("CODIGO_GERENTE"));
        lblGerente->setText(codigo->IsNull() ? QString()
                                             : BuscaCampo(QStringLiteral("tavro_fin.representante"),
                                                          QStringLiteral("razao_social"), QStringLiteral("codigo_representante"),
                                                          QStringLiteral("tipo_agente IN ('S','G')"), codigo->AsFloat())
                                                   .toString());
    };
    // Each row gives the edit's name, the button's name and the description; m_campos is later
    // asked for a click by the button's name and for an exit by the edit's.
    LigaCamposCodificados({{"DBEdit1", "SpeedButton3", tipo},
                           {"DBEdit5", "SpeedButton4", fechamento},
                           {"DBEdit7", "btnTipoComissaoEquipe", equipe},
                           {"DBEdit19", "b_conta", conta},
                           {"dbObjCusto", "b_objCusto", custo},
                           {"dbdtCODIGO_GERENTE", "B_gerente", gerente}});
    // F3 in the order's maximum and in the handheld password opens the account picker.
    ui::BindSearchKey(DBEdit6, b_conta);
    ui::BindSearchKey(dbeSenhaPocket, b_conta);
}

void TF_Entidade2_Representante::b_contaClick(QObject*)
{
    m_campos.Clique(QStringLiteral("b_conta"));
}

void TF_Entidade2_Representante::DBEdit19Exit(QObject*)
{
    m_campos.Saida(QStringLiteral("DBEdit19"));
}

void TF_Entidade2_Representante::b_objCustoClick(QObject*)
{
    m_campos.Clique(QStringLiteral("b_objCusto"));
}

void TF_Entidade2_Representante::dbObjCustoExit(QObject*)
{
    m_campos.Saida(QStringLiteral("dbObjCusto"));
}

void TF_Entidade2_Representante::B_gerenteClick(QObject*)
{
    // A disabled button emits no click, so this test matters when the handler is called directly
    // from code.
    if (B_gerente->isEnabled())
        m_campos.Clique(QStringLiteral("B_gerente"));
}

void TF_Entidade2_Representante::dbdtCODIGO_GERENTEExit(QObject*)
{
    m_campos.Saida(QStringLiteral("dbdtCODIGO_GERENTE"));
}
