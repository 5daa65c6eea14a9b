// The employee row's coded fields, one table over TF_PesquisaGlobal: the company (written only when
// its edit can take the focus; its exit is the company rule), the cost object (an inactive one
// refused), the ledger account of the row's company or its head, the database user (its exit is the
// account check), the job function, the documents' state and insurer, and the payroll codes (the
// category stores its hidden key, the admission CAGED the id of the chosen code).

#include "entities/funcionario/u_entidade2_funcionario.h"

#include "entities/kit/campo_codificado.h"
#include "frame/u_tavro.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"

using namespace tavro;
using tavro::entities::TCampoCodificado;
using tavro::entities::TCodigoVazio;
using tavro::entities::TEscritaCodigo;

namespace {

// A plain code table: "Descrição" (or "Nome") and "Código", searched by the description; an emptied
// code keeps its description.
TCampoCodificado Tabela(const char* codigo, const char* descricao, const char* tabela, const char* campo, const char* chave,
                        const char* titulo = "Descrição")
{
    // The names are joined into the SQL text and only :wordsearch is bound, so callers must pass
    // fixed identifiers, as the calls below do. For ID_CARGO the result reads SELECT DESCRICAO
    // "Descrição", ID_CARGO "Código" FROM TAVRO_RH.CARGO WHERE DESCRICAO LIKE :wordsearch ORDER BY
    // 1. The title changes the column heading and nothing else in the query.
    const QByteArray sql = QByteArray("SELECT /*PRG #4375*/ ") + campo + " \"" + titulo + "\", " + chave + " \"Código\" FROM " +
                           tabela + " WHERE " + campo + " LIKE :wordsearch ORDER BY 1";
    // The closing 2 is the position of the code in the select list, counted from 1, so it has to
    // follow any change in the order of the columns. The text is decoded as UTF-8 because the
    // headings carry accents.
    return entities::CampoPorPalavra(codigo, descricao, tabela, campo, chave, true, entities::TCodigoVazio::Mantem,
                                     QString::fromUtf8(sql), 2);
}

}  // namespace

// Builds the description of each coded field first and hands them all to LigaCamposCodificados at
// the end. Options such as escrita, saida, verifica or traduz must therefore be set before that
// call. The lambdas that capture this call back into the form, so they are valid only while the
// form exists.
void TF_Entidade2_Funcionario::criaCamposCodificados()
{
    // The closing false goes with a query that has no :wordsearch: the list shows every company
    // instead of a search result. The FPAS field below follows the same pairing, so adding a
    // search to either query means changing both places.
    TCampoCodificado empresa =
        entities::CampoPorPalavra("CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA", "TAVRO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA",
                                  true, TCodigoVazio::Propria,
                                  QStringLiteral("SELECT /*PRG #4375*/ Razao_Social \"Razão Social\", Codigo_Empresa \"Código\" "
                                                 "FROM TAVRO_FIS.Empresa ORDER BY 1"),
                                  2, false);
    empresa.escrita = TEscritaCodigo::Inteiro;
    empresa.soComFoco = true;
    empresa.saida = [this](TDataSet*) { dbeEmpresaExit(nullptr); };

    // The list leaves out cost objects that are inactive and those already linked to this employee
    // in Objeto_Custo_funcionario. The list cannot vouch for a code typed by hand, which is why
    // verifica asks the database again whether the object is active.
    TCampoCodificado objeto = entities::CampoPorPalavra(
        "CODIGO_OBJETO_CUSTO", "DESCRICAO_OBJETO_CUSTO", "TAVRO_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", true,
        TCodigoVazio::Mantem,
        QStringLiteral("SELECT /*PRG #4375*/ O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Código\"\n"
                       "  FROM TAVRO_GER.Objeto_Custo O\n"
                       " WHERE O.Ativo = 1\n"
                       "   AND NOT EXISTS (SELECT 1 FROM TAVRO_GER.Objeto_Custo_funcionario P\n"
                       "                    WHERE P.Codigo_Objeto_Custo = O.Codigo_Objeto_Custo\n"
                       "                      AND P.Codigo_Funcionario = :CODIGO_FUNCIONARIO)\n"
                       "   AND O.Descricao LIKE :wordsearch\n"
                       " ORDER BY 1"),
        2);
    // The query has a second parameter besides :wordsearch. The name given here must stay the same
    // as the one in the SQL text.
    objeto.dialogo.parametros = {QStringLiteral("CODIGO_FUNCIONARIO")};
    objeto.escrita = TEscritaCodigo::Inteiro;
    // Runs its query only while the row is being edited and the code is not blank, so browsing or
    // clearing the field raises no warning. A refused code shows the message first and then calls
    // Abort().
    objeto.verifica = [this](TDataSet* ds) {
        TField* codigo = ds->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
        if (!EmEdicao() || codigo->AsString().trimmed().isEmpty())
            return;
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(
            QStringLiteral("SELECT /*PRG #4375*/ ativo FROM TAVRO_GER.Objeto_Custo WHERE Codigo_Objeto_Custo = :codigo"));
        // Text that is not a number is looked up as -1 instead of failing in the conversion: "12"
        // searches for 12, while "12A" or "12,5" searches for -1.
        bool numero = false;
        const double valor = codigo->AsString().trimmed().toDouble(&numero);
        q.ParamByName(QStringLiteral("codigo")).SetAsFloat(numero ? valor : -1);
        q.Open();
        // A code that is not found is refused with the same message as an inactive one. IsEmpty()
        // is tested first so that Fields(0) is read only when there is a row.
        if (q.IsEmpty() || q.Fields(0)->AsInteger() == 0) {
            ui::MessageDlg(QStringLiteral("Objeto de Custo não esta Ativo!!"), ui::MsgKind::Warning, ui::kOK);
            Abort();
        }
    };

    // The ledger account, FPAS and insurer look up whatever the code holds: an emptied code empties.
    TCampoCodificado conta = entities::CampoPorPalavra(
        "NUMERO_CONTA", "DESCRICAO_CONTA", "tavro_fis.conta_contabil", "descricao", "conta", true, TCodigoVazio::Limpa,
        QStringLiteral("SELECT /*PRG #4375*/ DESCRICAO \"Descrição\", CONTA \"Conta\", CLASSIFICACAO \"Classificação\",\n"
                       "       CODIGO_CONTA_CONTABIL \"Código\"\n"
                       "  FROM TAVRO_FIS.CONTA_CONTABIL\n"
                       " WHERE DESCRICAO LIKE :wordsearch\n"
                       "   AND pkg_conta_contabil.possui_filhos(CODIGO_CONTA_CONTABIL) = 0\n"
                       "   AND ATIVA = 1\n"
                       "   AND (CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                       "        OR CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TAVRO_FIS.FILIAL F\n"
                       "                               WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))\n"
                       " ORDER BY 1"),
        2);
    // The key is the account in CONTA, column 2 of the list, and not CODIGO_CONTA_CONTABIL in
    // column 4. It is therefore marked as not numeric, unlike the other fields here, which leave
    // this setting alone.
    conta.chaveNumerica = false;
    // One parameter serves both company tests of the query. If FILIAL has a row with
    // CODIGO_EMPRESA 1 and CODIGO_EMPRESA_FILIAL 5, an employee of company 5 is offered the
    // accounts of 5 and of 1, while that row gives an employee of company 1 nothing from 5.
    // Accounts that have children are left out, so only the lowest level can be chosen.
    conta.dialogo.parametros = {QStringLiteral("CODIGO_EMPRESA")};
    conta.escrita = TEscritaCodigo::Inteiro;

    // The names come from the PostgreSQL roles, not from an application table: direct members of
    // TAVRO_USER, without TAVRO itself. Membership through an intermediate role does not count.
    // Names are compared in upper case, so a search word in lower case would match nothing.
    TCampoCodificado usuario =
        entities::CampoPorPalavra("USERNAME", "", "", "", "", true, TCodigoVazio::SemDescricao,
                                  QStringLiteral("SELECT /*PRG #4375*/ upper(U.rolname) USERNAME, U.oid USER_ID\n"
                                                 "  FROM pg_catalog.pg_roles U\n"
                                                 " WHERE EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members M\n"
                                                 "                 JOIN pg_catalog.pg_roles R ON R.oid = M.roleid\n"
                                                 "                WHERE M.member = U.oid AND upper(R.rolname) = 'TAVRO_USER')\n"
                                                 "   AND upper(U.rolname) <> 'TAVRO'\n"
                                                 "   AND upper(U.rolname) LIKE :wordsearch\n"
                                                 " ORDER BY 1"),
                                  1);
    usuario.escrita = TEscritaCodigo::Texto;
    usuario.botaoSemSaida = true;
    // The account check is attached as verifica, the same hook the cost object uses to refuse a
    // code, so it belongs to the field's own processing and needs no separate call in
    // dbeUserNameExit.
    usuario.verifica = [this](TDataSet*) { VerificaUsuario(); };

    // The search runs over the state's name, but the value taken is the abbreviation in column 2.
    // SemDescricao fits because the row has no description field to fill for it.
    TCampoCodificado estado =
        entities::CampoPorPalavra("UF_EMISSAO_RG", "", "", "", "", true, TCodigoVazio::SemDescricao,
                                  QStringLiteral("SELECT /*PRG #4375*/ NOME \"Nome\", UF \"U.F.\" FROM TAVRO_MAT.ESTADO "
                                                 "WHERE NOME LIKE :wordsearch ORDER BY 1"),
                                  2);

    // Here the code comes first in the select list, so the position is 1 and ORDER BY 2 is what
    // sorts the list by name.
    TCampoCodificado seguradora = entities::CampoPorPalavra(
        "ID_SEGURADORA", "NOME_SEGURADORA", "TAVRO_FIS.SEGURADORA", "NOME", "ID_SEGURADORA", true, TCodigoVazio::Limpa,
        QStringLiteral("SELECT /*PRG #4375*/ ID_SEGURADORA \"Código\", NOME \"Nome\" FROM TAVRO_FIS.SEGURADORA "
                       "WHERE NOME LIKE :wordsearch ORDER BY 2"),
        1);

    TCampoCodificado cargo = Tabela("ID_CARGO", "DESCRICAO_CARGO", "TAVRO_RH.CARGO", "DESCRICAO", "ID_CARGO");
    // Besides the description, the job brings NUMERO_CBO with it; the pair holds the same name on
    // both sides.
    cargo.extras = {{QStringLiteral("NUMERO_CBO"), QStringLiteral("NUMERO_CBO")}};

    TCampoCodificado fpas = entities::CampoPorPalavra(
        "CODIGO_FPAS", "DESCRICAO_FPAS", "TAVRO_RH.FPAS", "DESCRICAO", "CODIGO_FPAS", true, TCodigoVazio::Limpa,
        QStringLiteral("SELECT /*PRG #4375*/ codigo_fpas \"Código\", descricao \"Descrição\" FROM TAVRO_rh.fpas ORDER BY 1"), 1,
        false);
    TCampoCodificado sefip = entities::CampoPorPalavra(
        "CODIGO_OCORRENCIA_SEFIP", "DESCRICAO_OCORRENCIA_SEFIP", "TAVRO_RH.OCORRENCIA_SEFIP", "DESCRICAO",
        "CODIGO_OCORRENCIA_SEFIP", true, TCodigoVazio::Mantem,
        QStringLiteral("SELECT /*PRG #4375*/ codigo_ocorrencia_sefip \"Código\", descricao \"Descrição\" "
                       "FROM TAVRO_rh.ocorrencia_sefip WHERE descricao LIKE :wordsearch ORDER BY 1"),
        1);
    // The position 3 selects the "Chave" column. The user sees codigo_categoria, while the field
    // works with id_categoria_trabalhador, the same key used to look up the description. Pointing
    // at column 2 would store the visible code in an id field.
    TCampoCodificado categoria =
        entities::CampoPorPalavra("ID_CATEGORIA_TRABALHADOR", "DESCRICAO_CATEGORIA", "TAVRO_RH.CATEGORIA_TRABALHADOR",
                                  "DESCRICAO", "ID_CATEGORIA_TRABALHADOR", true, TCodigoVazio::Mantem,
                                  QStringLiteral("SELECT /*PRG #4375*/ descricao \"Descrição\", codigo_categoria \"Código\", "
                                                 "id_categoria_trabalhador \"Chave\" FROM TAVRO_rh.categoria_trabalhador "
                                                 "WHERE descricao LIKE :wordsearch ORDER BY 1"),
                                  3);
    TCampoCodificado caged = entities::CampoPorPalavra(
        "ID_CAGED_ADMISSAO", "DESCRICAO_CAGEDA", "TAVRO_RH.CAGED", "DESCRICAO", "ID_CAGED", true, TCodigoVazio::Mantem,
        QStringLiteral("SELECT /*PRG #4375*/ codigo_caged \"Código\", descricao \"Descrição\" FROM TAVRO_rh.caged "
                       "WHERE descricao LIKE :wordsearch ORDER BY 1"),
        1);
    // The list offers codigo_caged, but the field and its description lookup work with id_caged,
    // so the chosen code has to be translated. If a row has code 10 and id 3, choosing 10 gives 3.
    // The category above avoids this step by carrying its id in the list.
    caged.traduz = [](const QVariant& codigo) {
        return BuscaCampo(QStringLiteral("tavro_rh.caged"), QStringLiteral("id_caged"), QStringLiteral("codigo_caged"), QString(),
                          codigo);
    };
    // Kept in a variable because two edits, DBECodigoFuncao and DBEdit57, show the same
    // CODIGO_FUNCAO field and must behave alike.
    const TCampoCodificado funcao = Tabela("CODIGO_FUNCAO", "DESCRICAO_FUNCAO", "TAVRO_RH.FUNCAO", "DESCRICAO", "CODIGO_FUNCAO");

    // Each entry joins an edit, its search button and the field's description. The names are plain
    // text, so the compiler does not notice a mismatch: renaming a widget means renaming it here
    // and wherever its name is passed on, as in dbeUserNameExit.
    LigaCamposCodificados(
        {{"dbeEmpresa", "sbPesquisaEmpresa", empresa},
         {"dbeObjCusto", "sbPesquisaObjCusto", objeto},
         {"DBEdit2", "b_conta_contabil", conta},
         {"dbeUserName", "sbPesquisaUserName", usuario},
         {"DBECodigoFuncao", "sbPesquisaCodigoFuncao", funcao},
         {"DBEdit18", "btnEstadoRG", estado},
         {"edtSeguradora", "btnSeguradora", seguradora},
         {"DBEdit1", "btnTipoFolha",
          Tabela("ID_TIPO_FOLHA", "DESCRICAO_TIPO_FOLHA", "TAVRO_RH.TIPO_FOLHA", "DESCRICAO", "ID_TIPO_FOLHA")},
         {"DBEdit3", "btnSindicato",
          Tabela("ID_SINDICATO", "NOME_SINDICATO", "TAVRO_RH.SINDICATO", "NOME", "ID_SINDICATO", "Nome")},
         {"DBEdit4", "btnTipo",
          Tabela("ID_TIPO_FUNCIONARIO", "DESCRICAO_TIPO_FUNCIONARIO", "TAVRO_RH.TIPO_FUNCIONARIO", "DESCRICAO",
                 "ID_TIPO_FUNCIONARIO")},
         {"DBEdit5", "btnCargo", cargo},
         {"DBEdit6", "btnHorario",
          Tabela("ID_HORARIO_TRABALHO", "DESCRICAO_HORARIO_TRABALHO", "TAVRO_RH.HORARIO_TRABALHO", "DESCRICAO",
                 "ID_HORARIO_TRABALHO")},
         {"DBEdit7", "btnGrauInstrucao",
          Tabela("CODIGO_GRAU_INSTRUCAO", "DESCRICAO_GRAU_INSTRUCAO", "TAVRO_RH.GRAU_INSTRUCAO", "DESCRICAO",
                 "CODIGO_GRAU_INSTRUCAO")},
         {"DBEdit8", "btnTipoPagamento",
          Tabela("ID_TIPO_PAGAMENTO", "DESCRICAO_TIPO_PAGAMENTO", "TAVRO_RH.TIPO_PAGAMENTO", "DESCRICAO", "ID_TIPO_PAGAMENTO")},
         {"DBEdit9", "btnBanco", Tabela("CODIGO_BANCO", "NOME_BANCO", "TAVRO_FIN.BANCO", "NOME", "CODIGO_BANCO", "Nome")},
         {"DBEdit12", "btnVinculo",
          Tabela("CODIGO_VINCULO_EMPREGATICIO", "DESCRICAO_VINCULO_EMPREGATICIO", "TAVRO_RH.VINCULO_EMPREGATICIO", "DESCRICAO",
                 "CODIGO_VINCULO_EMPREGATICIO", "Nome")},
         {"DBEdit13", "btnJornada",
          Tabela("ID_JORNADA_TRABALHO", "DESCRICAO_JORNADA_TRABALHO", "TAVRO_RH.JORNADA_TRABALHO", "DESCRICAO",
                 "ID_JORNADA_TRABALHO")},
         {"DBEdit14", "btnFPas", fpas},
         {"DBEdit46", "btnSEFIP", sefip},
         {"DBEdit47", "btnCategoria", categoria},
         {"DBEdit44", "btnPlanoSaude",
          Tabela("ID_PLANO_SAUDE", "DESCRICAO_PLANO_SAUDE", "TAVRO_RH.PLANO_SAUDE", "DESCRICAO", "ID_PLANO_SAUDE")},
         {"DBEdit57", "b_funcao", funcao},
         {"DBEdit15", "btnCagedA", caged}});
}

// Takes the name of the button, the second item of an entry in the table above, whereas CampoExit
// takes the name of the edit, the first item.
void TF_Entidade2_Funcionario::CampoClick(const QString& botao)
{
    m_campos.Clique(botao);
}

void TF_Entidade2_Funcionario::CampoExit(const QString& edit)
{
    m_campos.Saida(edit);
}

// Follows the same path as CampoExit with the edit's name fixed, for callers that have only the
// sender; the literal must match the entry in the table.
void TF_Entidade2_Funcionario::dbeUserNameExit(QObject*)
{
    m_campos.Saida(QStringLiteral("dbeUserName"));
}
