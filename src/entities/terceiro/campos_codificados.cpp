// The third party row's coded fields, one table over TF_PesquisaGlobal: the company (written only
// when its edit can take the focus; its exit is the company rule), the states of birth and of the
// documents (no description), and the code tables of the personal data, documents and payroll.

#include "entities/terceiro/u_entidade2_terceiro.h"

#include "entities/kit/campo_codificado.h"

using namespace tavro;

namespace {

// One lookup row: the edit and its button, the code and description fields, the one-value lookup
// (table, column, key), the list's statement with its result column and word search, and whether
// an empty code is looked up too (the description then becomes empty).
struct TPesquisa {
    // The object name given in kLigacoes. CampoExit receives the same name to find the row.
    const char* edit;
    // The button's object name, by which CampoClick finds the row.
    const char* botao;
    // The column of the third party row that receives the code.
    const char* codigo;
    // The column of the third party row that receives the description, or nullptr for the states,
    // where the two letters say enough. The null also decides the handling of an empty code.
    const char* descricao;
    // The table of the one-value lookup: campo is read where chave equals the code. For DBEdit35
    // that is Descricao from TAVRO_rh.nacionalidade by codigo_nacionalidade. The three members are
    // nullptr together when there is no description.
    const char* tabela;
    const char* campo;
    const char* chave;
    // Must contain :wordsearch when palavra is true.
    const char* sql;
    // Position, counted from 1, of the list column that becomes the code. It is 2 where the list
    // shows name and code, 1 for the insurer, whose list starts with the code, and 3 for the
    // worker category, where the row stores the id and not the codigo_categoria shown in column 2.
    int resultado;
    // True for every row of kPesquisas; the company, built separately, passes false because its
    // statement has no :wordsearch.
    bool palavra;
    bool tambemVazio;
};

// Used by the states of birth, identity card and work card. Column 2 is the state's abbreviation,
// which is itself the stored code.
#define ESTADOS "SELECT /*PRG #4375*/ nome \"Nome\", uf \"U.F.\" FROM TAVRO_MAT.ESTADO WHERE nome LIKE :wordsearch ORDER BY 1"
// Shared by the person's nationality and those of the mother and the father, which differ only in
// the columns they write.
#define NACIONALIDADES \
    "SELECT /*PRG #4375*/ descricao \"Descrição\", codigo_nacionalidade \"Código\" FROM TAVRO_rh.nacionalidade " \
    "WHERE descricao LIKE :wordsearch ORDER BY 1"
// Shared by the FGTS bank and the payroll bank. Their rows differ for an emptied code: the FGTS
// bank clears its name, the payroll bank keeps it.
#define BANCOS \
    "SELECT /*PRG #4375*/ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM TAVRO_FIN.BANCO WHERE nome LIKE :wordsearch ORDER BY 1"

// clang-format off
const TPesquisa kPesquisas[] = {
    {"DBECodigoFuncao", "sbPesquisaCodigoFuncao", "CODIGO_FUNCAO", "DESCRICAO_FUNCAO", "TAVRO_RH.FUNCAO", "DESCRICAO", "CODIGO_FUNCAO",
     "SELECT /*PRG #4375*/ DESCRICAO \"Descrição\", CODIGO_FUNCAO \"Código\" FROM TAVRO_RH.FUNCAO WHERE descricao LIKE :wordsearch ORDER BY 1", 2, true, false},
    {"DBEdit34", "btnEstado", "UF_NASCIMENTO", nullptr, nullptr, nullptr, nullptr, ESTADOS, 2, true, false},
    {"DBEdit35", "btnNacionalidade", "CODIGO_NACIONALIDADE", "DESCRICAO_NACIONALIDADE", "TAVRO_rh.nacionalidade", "Descricao", "codigo_nacionalidade", NACIONALIDADES, 2, true, false},
    {"DBEdit43", "btnRaca", "CODIGO_COR_RACA", "DESCRICAO_COR_RACA", "TAVRO_rh.cor_raca", "Descricao", "codigo_cor_raca",
     "SELECT /*PRG #4375*/ descricao \"Descrição\", codigo_cor_raca \"Código\" FROM TAVRO_rh.cor_raca WHERE descricao LIKE :wordsearch ORDER BY 1", 2, true, false},
    {"DBEdit37", "btnEstadoCivil", "CODIGO_ESTADO_CIVIL", "DESCRICAO_ESTADO_CIVIL", "TAVRO_rh.estado_civil", "Descricao", "codigo_estado_civil",
     "SELECT /*PRG #4375*/ descricao \"Descrição\", codigo_estado_civil \"Código\" FROM TAVRO_rh.estado_civil WHERE descricao LIKE :wordsearch ORDER BY 1", 2, true, true},
    {"DBEdit40", "btnNacionalidadeMae", "CODIGO_NACIONALIDADE_MAE", "DESCRICAO_NACIONALIDADE_MAE", "TAVRO_rh.nacionalidade", "Descricao", "codigo_nacionalidade", NACIONALIDADES, 2, true, false},
    {"DBEdit42", "btnNacionalidadePai", "CODIGO_NACIONALIDADE_PAI", "DESCRICAO_NACIONALIDADE_PAI", "TAVRO_rh.nacionalidade", "Descricao", "codigo_nacionalidade", NACIONALIDADES, 2, true, false},
    {"DBEdit18", "btnEstadoRG", "UF_EMISSAO_RG", nullptr, nullptr, nullptr, nullptr, ESTADOS, 2, true, false},
    {"DBEdit20", "btnEstadoCarteira", "UF_EMISSAO_CARTEIRA", nullptr, nullptr, nullptr, nullptr, ESTADOS, 2, true, false},
    {"DBEdit45", "b_bancofgts", "CODIGO_BANCO_FGTS", "NOME_BANCO_FGTS", "TAVRO_FIN.BANCO", "NOME", "CODIGO_BANCO", BANCOS, 2, true, true},
    {"edtSeguradora", "btnSeguradora", "ID_SEGURADORA", "NOME_SEGURADORA", "TAVRO_FIS.SEGURADORA", "NOME", "ID_SEGURADORA",
     "SELECT /*PRG #4375*/ ID_SEGURADORA \"Código\", NOME \"Nome\" FROM TAVRO_FIS.SEGURADORA WHERE nome LIKE :wordsearch ORDER BY 2", 1, true, true},
    {"DBEdit7", "btnGrauInstrucao", "CODIGO_GRAU_INSTRUCAO", "DESCRICAO_GRAU_INSTRUCAO", "TAVRO_RH.GRAU_INSTRUCAO", "DESCRICAO", "CODIGO_GRAU_INSTRUCAO",
     "SELECT /*PRG #4375*/ descricao \"Descrição\", codigo_grau_instrucao \"Código\" FROM TAVRO_rh.GRAU_INSTRUCAO WHERE descricao LIKE :wordsearch ORDER BY 1", 2, true, false},
    {"DBEdit8", "btnTipoPagamento", "ID_TIPO_PAGAMENTO", "DESCRICAO_TIPO_PAGAMENTO", "TAVRO_RH.TIPO_PAGAMENTO", "Descricao", "ID_TIPO_PAGAMENTO",
     "SELECT /*PRG #4375*/ descricao \"Descrição\", id_tipo_pagamento \"Código\" FROM TAVRO_rh.tipo_pagamento WHERE descricao LIKE :wordsearch ORDER BY 1", 2, true, false},
    {"DBEdit9", "btnBanco", "CODIGO_BANCO", "NOME_BANCO", "TAVRO_FIN.BANCO", "NOME", "CODIGO_BANCO", BANCOS, 2, true, false},
    {"DBEdit12", "btnVinculo", "CODIGO_VINCULO_EMPREGATICIO", "DESCRICAO_VINCULO_EMPREGATICIO", "TAVRO_RH.VINCULO_EMPREGATICIO", "Descricao", "CODIGO_VINCULO_EMPREGATICIO",
     "SELECT /*PRG #4375*/ descricao \"Nome\", codigo_vinculo_empregaticio \"Código\" FROM TAVRO_rh.VINCULO_EMPREGATICIO WHERE DESCRICAO LIKE :wordsearch ORDER BY 1", 2, true, false},
    {"DBEdit47", "btnCategoria", "ID_CATEGORIA_TRABALHADOR", "DESCRICAO_CATEGORIA", "TAVRO_RH.CATEGORIA_TRABALHADOR", "Descricao", "ID_CATEGORIA_TRABALHADOR",
     "SELECT /*PRG #4375*/ descricao \"Descrição\", codigo_categoria \"Código\", id_categoria_trabalhador \"Chave\" "
     "FROM TAVRO_rh.categoria_trabalhador WHERE descricao LIKE :wordsearch ORDER BY 1", 3, true, false},
};
// clang-format on

}  // namespace

// Builds one list with the company first and the rows of kPesquisas after it, then hands it over
// in a single call. A new coded field normally needs only a row in kPesquisas and its controls in
// kLigacoes; the company stays apart because its exit does more than fetch a description.
void TF_Entidade2_Terceiro::criaCamposCodificados()
{
    // TCodigoVazio::Propria goes with the exit assigned below, where the company decides for
    // itself what an empty code does. The list shows all companies without a word search and
    // returns column 2, Codigo_Empresa.
    entities::TCampoCodificado empresa = entities::CampoPorPalavra(
        "CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA", "TAVRO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", true,
        entities::TCodigoVazio::Propria,
        QStringLiteral(
            "SELECT /*PRG #4375*/ Razao_Social \"Razão Social\", Codigo_Empresa \"Código\" FROM TAVRO_FIS.Empresa ORDER BY 1"),
        2, false);
    empresa.escrita = entities::TEscritaCodigo::Inteiro;
    empresa.soComFoco = true;
    // The handler does not use its sender, so null is enough. The lambda holds this and must not
    // be called after the screen is gone.
    empresa.saida = [this](TDataSet*) { dbeEmpresaExit(nullptr); };

    // The company is copied into the list here, so its settings have to be complete before this
    // line.
    std::vector<entities::TCampoTela> linhas = {{"dbeEmpresa", "sbPesquisaEmpresa", empresa}};
    // The missing description is tested first, so tambemVazio has no effect without one. DBEdit34
    // has no description and gives SemDescricao, DBEdit37 has tambemVazio and gives Limpa, and
    // DBEdit35 gives Mantem.
    for (const TPesquisa& p : kPesquisas) {
        // The fields with a description keep it for an emptied code unless they look up also for an
        // empty one.
        const entities::TCodigoVazio vazio = !p.descricao    ? entities::TCodigoVazio::SemDescricao
                                             : p.tambemVazio ? entities::TCodigoVazio::Limpa
                                                             : entities::TCodigoVazio::Mantem;
        // The statements contain accented headings such as "Código", so they are read as UTF-8;
        // read as Latin-1 the headings would be garbled.
        linhas.push_back({p.edit, p.botao,
                          entities::CampoPorPalavra(p.codigo, p.descricao, p.tabela, p.campo, p.chave, true, vazio,
                                                    QString::fromUtf8(p.sql), p.resultado, p.palavra)});
    }
    // The list is moved away and must not be used after this call.
    LigaCamposCodificados(std::move(linhas));
}

// One entry for all lookup buttons: the button's object name selects the row, so no button needs a
// method of its own.
void TF_Entidade2_Terceiro::CampoClick(const QString& botao)
{
    m_campos.Clique(botao);
}

// The counterpart of CampoClick for leaving an edit; here the edit's object name selects the row.
// For the company this is the way to dbeEmpresaExit.
void TF_Entidade2_Terceiro::CampoExit(const QString& edit)
{
    m_campos.Saida(edit);
}
