// The advisor's coded fields: the commission type and the closing type, each with its lookup
// (TF_PesquisaGlobal2, result column 1, search by the description) and its description; the
// description is read for an emptied code too, which names no row: it empties.

#include "entities/assessor/u_entidade2_assessor.h"

#include "entities/kit/campo_codificado.h"
#include "platform/db/query.h"

using namespace tavro;
using tavro::entities::CampoPorColuna;
using tavro::entities::TCodigoVazio;

void TF_Entidade2_AssessorPecuario::criaCamposCodificados()
{
    LigaCamposCodificados(
        {{"DBEdit1", "sbPesquisaComissao",
          CampoPorColuna(
              "ID_TIPO_COMISSAO", "DESCRICAO_TIPO_COMISSAO", "TAVRO_PEC.TIPO_COMISSAO", "DESCRICAO", "ID_TIPO_COMISSAO", true,
              TCodigoVazio::Limpa,
              QStringLiteral("SELECT ID_TIPO_COMISSAO \"Código\", DESCRICAO \"Descrição\" FROM TAVRO_PEC.TIPO_COMISSAO"))},
         {"DBEdit2", "SpeedButton1",
          CampoPorColuna(
              "ID_TIPO_FECHAMENTO_COMISSAO", "DESCRICAO_TIPO_FECHAMENTO", "tavro_fin.tipo_fechamento_comissao", "DESCRICAO",
              "ID_TIPO_FECHAMENTO_COMISSAO", true, TCodigoVazio::Limpa,
              QStringLiteral(
                  "SELECT ID_TIPO_FECHAMENTO_COMISSAO \"Código\", DESCRICAO \"Descrição\" FROM tavro_fin.tipo_fechamento_comissao"))}});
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
