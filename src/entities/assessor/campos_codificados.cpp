// The advisor's coded fields: the commission type and the closing type, each with its lookup
// (TF_PesquisaGlobal2, result column 1, search by the description) and its description.

#include "entities/assessor/u_entidade2_assessor.h"

#include "entities/kit/campo_codificado.h"
#include "platform/db/query.h"

using namespace tavro;
using tavro::entities::TCampoCodificado;
using tavro::entities::TCampoTela;

namespace {

TCampoCodificado Campo(const char* codigo, const char* descricao, const char* tabela, const char* chave, const char* sql)
{
    TCampoCodificado c{QString::fromLatin1(codigo), QString::fromLatin1(descricao), QString::fromLatin1(tabela),
                       QStringLiteral("DESCRICAO"), QString::fromLatin1(chave), true};
    c.dialogo.variante = entities::TDialogoPesquisa::PesquisaGlobal2;
    c.dialogo.sql = QString::fromUtf8(sql);
    c.dialogo.resultado = 1;
    c.dialogo.coluna = 2;
    c.dialogo.operador = 1;
    return c;
}

}  // namespace

void TF_Entidade2_AssessorPecuario::criaCamposCodificados()
{
    m_campos = entities::TCamposCodificados(
        [this] { return static_cast<TDataSet*>(Q_AssessorPecuario); },
        {{"DBEdit1", "sbPesquisaComissao",
          Campo("ID_TIPO_COMISSAO", "DESCRICAO_TIPO_COMISSAO", "TAVRO_PEC.TIPO_COMISSAO", "ID_TIPO_COMISSAO",
                "SELECT ID_TIPO_COMISSAO \"Código\", DESCRICAO \"Descrição\" FROM TAVRO_PEC.TIPO_COMISSAO")},
         {"DBEdit2", "SpeedButton1",
          Campo("ID_TIPO_FECHAMENTO_COMISSAO", "DESCRICAO_TIPO_FECHAMENTO", "tavro_fin.tipo_fechamento_comissao",
                "ID_TIPO_FECHAMENTO_COMISSAO",
                "SELECT ID_TIPO_FECHAMENTO_COMISSAO \"Código\", DESCRICAO \"Descrição\" FROM tavro_fin.tipo_fechamento_comissao")}});
    m_campos.Liga(this);
}

void TF_Entidade2_AssessorPecuario::sbPesquisaComissaoClick(QObject*)
{
    m_campos.Clique(QStringLiteral("sbPesquisaComissao"));
}

void TF_Entidade2_AssessorPecuario::DBEdit1Exit(QObject*)
{
    m_campos.Saida(QStringLiteral("DBEdit1"));
}

void TF_Entidade2_AssessorPecuario::SpeedButton1Click(QObject*)
{
    m_campos.Clique(QStringLiteral("SpeedButton1"));
}

void TF_Entidade2_AssessorPecuario::DBEdit2Exit(QObject*)
{
    m_campos.Saida(QStringLiteral("DBEdit2"));
}
