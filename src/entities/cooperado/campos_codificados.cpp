// The member's coded fields: the bank and the ledger account (TF_PesquisaGlobal2, result column 1,
// search by the second column), each with its description; an emptied code empties it.

#include "entities/cooperado/u_entidade2_cooperado.h"

#include "entities/kit/campo_codificado.h"
#include "platform/db/query.h"

using namespace tavro;
using tavro::entities::CampoPorColuna;
using tavro::entities::TCampoCodificado;
using tavro::entities::TCodigoVazio;

// Describes how the bank and the account are looked up and hands both descriptions to
// LigaCamposCodificados, each with the names of its edit and button. The handlers below hold no
// lookup logic: they pass the control's name to m_campos, so those names must match the registered
// ones.
void TF_Entidade2_Cooperado::criaCamposCodificados()
{
    // The WHERE clause offers just the accounts for which possui_filhos returns 0; the check
    // before a post covers the account the row finally holds.
    TCampoCodificado conta = CampoPorColuna(
        "NUMERO_CONTA", "DESCRICAO_CONTA_CONTABIL", "tavro_fis.conta_contabil", "descricao", "conta", false, TCodigoVazio::Limpa,
        QStringLiteral("SELECT /*PRG # 4369*/ conta \"Código\", Descricao \"Descrição\", classificacao \"Classificação\" "
                       "FROM Tavro_Fis.Conta_Contabil "
                       "WHERE pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0"));
    // Set before the registration below, which receives the finished description; the bank keeps
    // the default.
    conta.escrita = entities::TEscritaCodigo::Numero;
    LigaCamposCodificados(
        {{"DBEdit2", "b_banco",
          CampoPorColuna("CODIGO_BANCO", "NOME_BANCO", "tavro_fin.banco", "nome", "codigo_banco", true, TCodigoVazio::Limpa,
                         QStringLiteral("SELECT /*PRG # 4369*/ codigo_banco \"Código\", nome \"Nome\" FROM TAVRO_FIN.Banco"))},
         {"DBEdit19", "b_conta", conta}});
}

void TF_Entidade2_Cooperado::b_bancoClick(QObject*)
{
    m_campos.Clique(QStringLiteral("b_banco"));
}

void TF_Entidade2_Cooperado::DBEdit2Exit(QObject*)
{
    m_campos.Saida(QStringLiteral("DBEdit2"));
}

void TF_Entidade2_Cooperado::b_contaClick(QObject*)
{
    m_campos.Clique(QStringLiteral("b_conta"));
}

void TF_Entidade2_Cooperado::DBEdit19Exit(QObject*)
{
    m_campos.Saida(QStringLiteral("DBEdit19"));
}
