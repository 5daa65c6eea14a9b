// The member's coded fields: the bank and the ledger account (TF_PesquisaGlobal2, result column 1,
// search by the second column), each with its description.

#include "entities/cooperado/u_entidade2_cooperado.h"

#include "entities/kit/campo_codificado.h"
#include "platform/db/query.h"

using namespace tavro;
using tavro::entities::TCampoCodificado;

namespace {

TCampoCodificado Campo(const char* codigo, const char* descricao, const char* tabela, const char* campo, const char* chave,
                       bool numerica, const char* sql)
{
    TCampoCodificado c{QString::fromLatin1(codigo), QString::fromLatin1(descricao), QString::fromLatin1(tabela),
                       QString::fromLatin1(campo), QString::fromLatin1(chave), numerica};
    c.dialogo.variante = 2;
    c.dialogo.sql = QString::fromUtf8(sql);
    c.dialogo.resultado = 1;
    c.dialogo.coluna = 2;
    c.dialogo.operador = 1;
    return c;
}

}  // namespace

void TF_Entidade2_Cooperado::criaCamposCodificados()
{
    TCampoCodificado conta = Campo("NUMERO_CONTA", "DESCRICAO_CONTA_CONTABIL", "tavro_fis.conta_contabil", "descricao", "conta", false,
                                   "SELECT /*PRG # 4369*/ conta \"Código\", Descricao \"Descrição\", classificacao \"Classificação\" "
                                   "FROM Tavro_Fis.Conta_Contabil "
                                   "WHERE pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0");
    conta.escrita = entities::TEscritaCodigo::Numero;
    m_campos = entities::TCamposCodificados(
        [this] { return static_cast<TDataSet*>(QryCooperado); },
        {{"DBEdit2", "b_banco",
          Campo("CODIGO_BANCO", "NOME_BANCO", "tavro_fin.banco", "nome", "codigo_banco", true,
                "SELECT /*PRG # 4369*/ codigo_banco \"Código\", nome \"Nome\" FROM TAVRO_FIN.Banco")},
         {"DBEdit19", "b_conta", conta}});
    m_campos.Liga(this);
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
