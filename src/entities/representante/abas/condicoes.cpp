// The sales conditions on "Preferências": the order categories, product lines, price tables,
// payment conditions, collection kinds and quotas an agent may work with, each a link list keyed by
// the agent code, all driven by one table of members (statements, grid, sequence, how a row is
// added, the "add all" statement); and the agent's order numbering (one row, edited in place).

#include "entities/representante/u_entidade2_representante.h"

#include "entities/kit/lista.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

using Tela = TF_Entidade2_Representante;

// How a row joins a list: through its row dialog, or a picker whose choice is inserted at once.
enum class TInclusao { Dialogo, Pesquisa };

}  // namespace

// One entry holds what differs between the lists; the methods below stay generic and take the
// entry's index. Form members are given as pointers to members, so the table is constant data
// shared by all instances of the form and is resolved against `this` at use. The entries are
// filled by position: a field added in the middle shifts the initializers after it and must be
// added to each entry.
struct TF_Entidade2_Representante::TMembroCondicao {
    // The block on the form that receives the query, data source, grid and buttons made for this
    // entry. criaCondicoes fills it, the click methods read it.
    Tela::TLista Tela::*bloco;
    // The tab must already exist when criaCondicoes runs, because the grid and the button column
    // are laid out straight onto it.
    TTabSheet* Tela::*aba;
    const char* query;
    const char* fonte;
    const char* atualizacao;
    const char* grade;
    // Must filter by :CODIGO_REPRESENTANTE and return both the `chave` field and
    // CODIGO_REPRESENTANTE, since the AfterInsert handler writes to these two by name.
    const char* selecao;
    const char* insercao;
    const char* alteracao;  // nullptr: the rows are only added and deleted
    // Like the update, it finds the row through the :OLD_ form of the key, that is, the key value
    // as it was read, not one changed in the row since.
    const char* exclusao;
    const char* chave;                  // the row's key field
    // The same sequence that the `todas` statement draws from with nextval. Both ways of adding
    // rows therefore share one number range, and a sequence changed here has to be changed there
    // as well.
    const char* sequencia;              // its sequence
    entities::TColunaLista colunas[6];  // an unused one has no field
    const char* formatados[3];          // amounts shown as ",0.00;-,0.00"
    // The second name decides the layout: when it is null, no modify button is made, Modifica
    // stays unset and double-clicking the grid does nothing. It is null exactly in the entries
    // where `alteracao` is null.
    const char* botoes[4];              // adiciona, modifica (nullptr: none), exclui, adiciona todas
    // Selects which of the following fields count. Dialogo entries fill `dialogo` and `formulario`
    // and leave the picker fields null or 0; Pesquisa entries do the reverse.
    TInclusao inclusao;
    const char* dialogo;                // the row dialog's class
    QPointer<TForm> Tela::*formulario;  // made at creation
    // Set for the product lines alone: after the dialog the list is read again, so that the joined
    // names and the VALOR subquery come fresh from the database.
    bool reabreDepoisDialogo;
    const char* pesquisa;  // the picker: the rows not linked to :CODIGO_REPRESENTANTE
    // `resultado` is the position, counted from 1, of the picker column whose value is handed
    // back. For the price tables 3 selects SEQUENCIAL_TABELA_PRECO, the third column; for the
    // payment conditions 1 selects the code. `coluna` points at the description in each picker: 1
    // for the price tables, 2 for the other two. Reordering the columns of `pesquisa` means
    // changing both.
    int resultado, coluna;
    // Must name the field that matches the `resultado` column. For the payment conditions this is
    // the code, a joined column that is not stored, so AdicionaCondicao looks up the stored key
    // from it.
    const char* escolhido;  // the field the choice is written to
    const char* pergunta;   // the question of "add all"
    // True: the record goes through GravaAntesComCodigo before the statement runs. False, for the
    // categories only: a nonzero agent code is enough.
    bool gravaAntesTodas;
    // Runs directly against the database, past the list's query and its handlers. It therefore has
    // to supply the key itself and leave out what is already linked through NOT EXISTS. With 10
    // categories of which 3 are linked, it adds 7; run again, it adds none.
    const char* todas;  // the "add all" statement
};

// An entry's position is the index passed to the methods below, and no code relies on a particular
// position: the categories, which get special treatment, are recognised by their block. A new list
// needs its own block and tab on the form plus a complete entry here. "DEFAULT" stays in quotes in
// the SQL because it is a reserved word. The "add all" statements name fewer columns than the row
// inserts in some entries; a column left out gets the database's default, or null, and the CASE
// expressions show anything but 1 as not set.
const TF_Entidade2_Representante::TMembroCondicao TF_Entidade2_Representante::kMembros[] = {
    {&Tela::Categorias,
     &Tela::tsCategoriaPedido,
     "Q_Categoria_Pedido",
     "DS_Categoria_Pedido",
     "Upd_Categoria_Pedido",
     "DBGrid6",
     "SELECT /* PRG #4379 */ CR.ID_CATEGORIA_PEDIDO_REPRESENT, CR.CODIGO_REPRESENTANTE, CR.SEQUENCIAL_CATEGORIA_PEDIDO, CR.\"DEFAULT\",\n"
     "       CP.DESCRICAO, CASE WHEN CR.\"DEFAULT\" = 1 THEN 'Sim' END DESCRICAO_DEFAULT\n"
     "  FROM TAVRO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR\n"
     "  LEFT JOIN TAVRO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = CR.SEQUENCIAL_CATEGORIA_PEDIDO\n"
     " WHERE CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
     " ORDER BY CP.DESCRICAO",
     "INSERT /* PRG #4379 */ INTO TAVRO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT, CODIGO_REPRESENTANTE,\n"
     "       SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\")\n"
     "VALUES (:ID_CATEGORIA_PEDIDO_REPRESENT, :CODIGO_REPRESENTANTE, :SEQUENCIAL_CATEGORIA_PEDIDO, :DEFAULT)",
     "UPDATE /* PRG #4379 */ TAVRO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE\n"
     "   SET SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\" = :DEFAULT\n"
     " WHERE ID_CATEGORIA_PEDIDO_REPRESENT = :OLD_ID_CATEGORIA_PEDIDO_REPRESENT",
     "DELETE /* PRG #4379 */ FROM TAVRO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE ID_CATEGORIA_PEDIDO_REPRESENT = :OLD_ID_CATEGORIA_PEDIDO_REPRESENT",
     "ID_CATEGORIA_PEDIDO_REPRESENT",
     "TAVRO_VEN.SQ_CATEGORIA_PEDIDO_REPRESENT",
     {{"SEQUENCIAL_CATEGORIA_PEDIDO", "Código"}, {"DESCRICAO", "Nome"}, {"DESCRICAO_DEFAULT", "Padrão"}},
     {nullptr, nullptr},
     {"b_adiciona_cat_pedido", "b_modifica_cat_pedido", "b_exclui_cat_pedido", "b_AdicionarTodasCatPedido"},
     TInclusao::Dialogo,
     "TF_Entidade2_RepresentanteCateg",
     &Tela::F_RepresentanteCateg,
     false,
     nullptr,
     0,
     0,
     nullptr,
     "Confirma a inclusão de todas as categorias?",
     false,
     "INSERT /* PRG #4379 */ INTO TAVRO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (ID_CATEGORIA_PEDIDO_REPRESENT, CODIGO_REPRESENTANTE,\n"
     "       SEQUENCIAL_CATEGORIA_PEDIDO)\n"
     "SELECT nextval('tavro_ven.sq_categoria_pedido_represent'), :CODIGO_REPRESENTANTE, C.SEQUENCIAL_CATEGORIA_PEDIDO\n"
     "  FROM TAVRO_VEN.CATEGORIA_PEDIDO C\n"
     " WHERE NOT EXISTS (SELECT 1 FROM TAVRO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE L\n"
     "                    WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
     "                      AND L.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO)"},
    {&Tela::Linhas,
     &Tela::tsLinhas,
     "Q_Linha",
     "DS_Linha",
     "Upd_Linha",
     "DBGrid7",
     "SELECT /* PRG #4379 */ LR.SEQUENCIAL_LINHA_REPRESENTANTE, LR.CODIGO_REPRESENTANTE, LR.SEQUENCIAL_LINHA, LR.DESCONTO,\n"
     "       LR.ACRESCIMO, LR.PRINCIPAL, CASE WHEN LR.PRINCIPAL = 1 THEN 'Sim' ELSE 'Não' END DESCRICAO_PRINCIPAL,\n"
     "       L.CODIGO_LINHA, L.SIGLA, L.DESCRICAO DESCRICAO_LINHA,\n"
     "       (SELECT COALESCE(MAX(VL.VALOR), 0) FROM TAVRO_VEN.VERBA_LINHA VL\n"
     "         WHERE VL.CODIGO_REPRESENTANTE = LR.CODIGO_REPRESENTANTE AND VL.SEQUENCIAL_LINHA = LR.SEQUENCIAL_LINHA) VALOR\n"
     "  FROM TAVRO_VEN.LINHA_REPRESENTANTE LR\n"
     "  LEFT JOIN TAVRO_VEN.LINHA L ON L.SEQUENCIAL_LINHA = LR.SEQUENCIAL_LINHA\n"
     " WHERE LR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
     " ORDER BY L.DESCRICAO",
     "INSERT /* PRG #4379 */ INTO TAVRO_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA_REPRESENTANTE, CODIGO_REPRESENTANTE, SEQUENCIAL_LINHA,\n"
     "       DESCONTO, ACRESCIMO, PRINCIPAL)\n"
     "VALUES (:SEQUENCIAL_LINHA_REPRESENTANTE, :CODIGO_REPRESENTANTE, :SEQUENCIAL_LINHA, :DESCONTO, :ACRESCIMO, :PRINCIPAL)",
     "UPDATE /* PRG #4379 */ TAVRO_VEN.LINHA_REPRESENTANTE\n"
     "   SET SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA, DESCONTO = :DESCONTO, ACRESCIMO = :ACRESCIMO, PRINCIPAL = :PRINCIPAL\n"
     " WHERE SEQUENCIAL_LINHA_REPRESENTANTE = :OLD_SEQUENCIAL_LINHA_REPRESENTANTE",
     "DELETE /* PRG #4379 */ FROM TAVRO_VEN.LINHA_REPRESENTANTE WHERE SEQUENCIAL_LINHA_REPRESENTANTE = :OLD_SEQUENCIAL_LINHA_REPRESENTANTE",
     "SEQUENCIAL_LINHA_REPRESENTANTE",
     "TAVRO_VEN.SQ_LINHA_REPRESENTANTE",
     {{"DESCRICAO_PRINCIPAL", "Principal"},
      {"CODIGO_LINHA", "Código"},
      {"DESCRICAO_LINHA", "Descrição"},
      {"ACRESCIMO", "Acréscimo"},
      {"DESCONTO", "Desconto"},
      {"VALOR", "Verba Atual"}},
     {"ACRESCIMO", "DESCONTO", "VALOR"},
     {"b_adiciona_linha", "b_modifica_linha", "b_exclui_linha", "b_AdicionarTodasLinhas"},
     TInclusao::Dialogo,
     "TF_Entidade2_Representante_Detalhe_Linha",
     &Tela::F_Linha,
     true,
     nullptr,
     0,
     0,
     nullptr,
     "Confirma a inclusão de todas as linhas?",
     true,
     "INSERT /* PRG #4379 */ INTO TAVRO_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA_REPRESENTANTE, CODIGO_REPRESENTANTE, SEQUENCIAL_LINHA,\n"
     "       DESCONTO, ACRESCIMO)\n"
     "SELECT nextval('tavro_ven.sq_linha_representante'), :CODIGO_REPRESENTANTE, X.SEQUENCIAL_LINHA, 0, 0\n"
     "  FROM TAVRO_VEN.LINHA X\n"
     " WHERE NOT EXISTS (SELECT 1 FROM TAVRO_VEN.LINHA_REPRESENTANTE L\n"
     "                    WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND L.SEQUENCIAL_LINHA = X.SEQUENCIAL_LINHA)"},
    {&Tela::TabelasPreco,
     &Tela::tsTabelasPreco,
     "Q_Tabela_Preco",
     "DS_Tabela_Preco",
     "Upd_Tabela_Preco",
     "DBGrid9",
     "SELECT /* PRG #4379 */ TR.ID_TABELA_PRECO_REPRESENTANTE, TR.CODIGO_REPRESENTANTE, TR.SEQUENCIAL_TABELA_PRECO,\n"
     "       T.NUMERO_TABELA, T.DESCRICAO, T.TIPO_PRECO\n"
     "  FROM TAVRO_VEN.TABELA_PRECO_REPRESENTANTE TR\n"
     "  LEFT JOIN TAVRO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO\n"
     " WHERE TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
     " ORDER BY T.NUMERO_TABELA",
     "INSERT /* PRG #4379 */ INTO TAVRO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, CODIGO_REPRESENTANTE,\n"
     "       SEQUENCIAL_TABELA_PRECO)\n"
     "VALUES (:ID_TABELA_PRECO_REPRESENTANTE, :CODIGO_REPRESENTANTE, :SEQUENCIAL_TABELA_PRECO)",
     nullptr,
     "DELETE /* PRG #4379 */ FROM TAVRO_VEN.TABELA_PRECO_REPRESENTANTE WHERE ID_TABELA_PRECO_REPRESENTANTE = :OLD_ID_TABELA_PRECO_REPRESENTANTE",
     "ID_TABELA_PRECO_REPRESENTANTE",
     "TAVRO_VEN.SQ_TABELA_PRECO_REPRESENTANTE",
     {{"NUMERO_TABELA", "Número"}, {"DESCRICAO", "Descrição"}, {"TIPO_PRECO", "Preço"}},
     {nullptr, nullptr},
     {"b_adiciona_tab_preco", nullptr, "b_exclui_tab_preco", "b_AdicionarTodasTabelas"},
     TInclusao::Pesquisa,
     nullptr,
     nullptr,
     false,
     "SELECT /* PRG #4379 */ T.DESCRICAO \"DESCRIÇÃO\", T.NUMERO_TABELA \"NÚMERO TABELA\", T.SEQUENCIAL_TABELA_PRECO \"SEQUENCIAL\"\n"
     "  FROM TAVRO_VEN.TABELA_PRECO T\n"
     " WHERE COALESCE(T.CANCELADO, 0) <> 1\n"
     "   AND NOT EXISTS (SELECT 1 FROM TAVRO_VEN.TABELA_PRECO_REPRESENTANTE L\n"
     "                    WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND L.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO)",
     3,
     1,
     "SEQUENCIAL_TABELA_PRECO",
     "Confirma a inclusão de todas as tabelas de preço?",
     true,
     "INSERT /* PRG #4379 */ INTO TAVRO_VEN.TABELA_PRECO_REPRESENTANTE (ID_TABELA_PRECO_REPRESENTANTE, CODIGO_REPRESENTANTE,\n"
     "       SEQUENCIAL_TABELA_PRECO)\n"
     "SELECT nextval('tavro_ven.sq_tabela_preco_representante'), :CODIGO_REPRESENTANTE, T.SEQUENCIAL_TABELA_PRECO\n"
     "  FROM TAVRO_VEN.TABELA_PRECO T\n"
     " WHERE NOT EXISTS (SELECT 1 FROM TAVRO_VEN.TABELA_PRECO_REPRESENTANTE L\n"
     "                    WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND L.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO)"},
    {&Tela::CondicoesPagamento,
     &Tela::tsCondicoesPagamento,
     "Q_Condicao_Pagamento",
     "DS_Condicao_Pagamento",
     "Upd_Condicao_Pagamento",
     "DBGrid10",
     "SELECT /* PRG #4379 */ CR.ID_CONDICAO_PAGAMENTO_REPRES, CR.SEQUENCIAL_CONDICAO_PAGAMENTO, CR.CODIGO_REPRESENTANTE,\n"
     "       C.CODIGO_CONDICAO_PAGAMENTO, C.DESCRICAO,\n"
     "       (SELECT COUNT(*) FROM TAVRO_VEN.PARCELA_CONDICAO P WHERE P.CODIGO_CONDICAO_PAGAMENTO = C.CODIGO_CONDICAO_PAGAMENTO) PARCELAS\n"
     "  FROM TAVRO_VEN.CONDICAO_PAGAMENTO_REPRES CR\n"
     "  LEFT JOIN TAVRO_VEN.CONDICAO_PAGAMENTO C ON C.SEQUENCIAL_CONDICAO_PAGAMENTO = CR.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
     " WHERE CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
     " ORDER BY C.CODIGO_CONDICAO_PAGAMENTO",
     "INSERT /* PRG #4379 */ INTO TAVRO_VEN.CONDICAO_PAGAMENTO_REPRES (ID_CONDICAO_PAGAMENTO_REPRES, SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
     "       CODIGO_REPRESENTANTE)\n"
     "VALUES (:ID_CONDICAO_PAGAMENTO_REPRES, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_REPRESENTANTE)",
     nullptr,
     "DELETE /* PRG #4379 */ FROM TAVRO_VEN.CONDICAO_PAGAMENTO_REPRES WHERE ID_CONDICAO_PAGAMENTO_REPRES = :OLD_ID_CONDICAO_PAGAMENTO_REPRES",
     "ID_CONDICAO_PAGAMENTO_REPRES",
     "TAVRO_VEN.SQ_CONDICAO_PAGAMENTO_REPRES",
     {{"CODIGO_CONDICAO_PAGAMENTO", "Código"}, {"DESCRICAO", "Descrição"}, {"PARCELAS", "Qtde. Parcelas"}},
     {nullptr, nullptr},
     {"b_adiciona_cond_pgto", nullptr, "b_exclui_cond_pgto", "AdicinarTodasCondicoes"},
     TInclusao::Pesquisa,
     nullptr,
     nullptr,
     false,
     "SELECT /* PRG #4379 */ C.CODIGO_CONDICAO_PAGAMENTO \"Código\", C.DESCRICAO \"Descrição\"\n"
     "  FROM TAVRO_VEN.CONDICAO_PAGAMENTO C\n"
     " WHERE NOT EXISTS (SELECT 1 FROM TAVRO_VEN.CONDICAO_PAGAMENTO_REPRES L\n"
     "                    WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
     "                      AND L.SEQUENCIAL_CONDICAO_PAGAMENTO = C.SEQUENCIAL_CONDICAO_PAGAMENTO)",
     1,
     2,
     "CODIGO_CONDICAO_PAGAMENTO",
     "Confirma a inclusão de todas as condições de pagamento?",
     true,
     "INSERT /* PRG #4379 */ INTO TAVRO_VEN.CONDICAO_PAGAMENTO_REPRES (ID_CONDICAO_PAGAMENTO_REPRES, CODIGO_REPRESENTANTE,\n"
     "       SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
     "SELECT nextval('tavro_ven.sq_condicao_pagamento_repres'), :CODIGO_REPRESENTANTE, C.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
     "  FROM TAVRO_VEN.CONDICAO_PAGAMENTO C\n"
     " WHERE NOT EXISTS (SELECT 1 FROM TAVRO_VEN.CONDICAO_PAGAMENTO_REPRES L\n"
     "                    WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
     "                      AND L.SEQUENCIAL_CONDICAO_PAGAMENTO = C.SEQUENCIAL_CONDICAO_PAGAMENTO)"},
    {&Tela::EspeciesPagamento,
     &Tela::tsEspeciePagamento,
     "Q_Especie_Pagamento",
     "DS_Especie_Pagamento",
     "Upd_Especie_Pagamento",
     "DBGrid13",
     "SELECT /* PRG #4379 */ ER.ID_ESPECIE_COBRANCA_REPRES, ER.CODIGO_REPRESENTANTE, ER.ID_ESPECIE_COBRANCA, ER.PEDIDO_MINIMO,\n"
     "       E.DESCRICAO, CASE E.TIPO WHEN 'CO' THEN 'COBRANÇA' WHEN 'CA' THEN 'CARTEIRA' WHEN 'CH' THEN 'CHEQUE PRÉ'\n"
     "                                ELSE 'A VISTA' END TIPO\n"
     "  FROM TAVRO_FIN.ESPECIE_COBRANCA_REPRES ER\n"
     "  LEFT JOIN TAVRO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = ER.ID_ESPECIE_COBRANCA\n"
     " WHERE ER.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
     " ORDER BY ER.ID_ESPECIE_COBRANCA",
     "INSERT /* PRG #4379 */ INTO TAVRO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA_REPRES, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA,\n"
     "       PEDIDO_MINIMO)\n"
     "VALUES (:ID_ESPECIE_COBRANCA_REPRES, :CODIGO_REPRESENTANTE, :ID_ESPECIE_COBRANCA, :PEDIDO_MINIMO)",
     "UPDATE /* PRG #4379 */ TAVRO_FIN.ESPECIE_COBRANCA_REPRES\n"
     "   SET ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA, PEDIDO_MINIMO = :PEDIDO_MINIMO\n"
     " WHERE ID_ESPECIE_COBRANCA_REPRES = :OLD_ID_ESPECIE_COBRANCA_REPRES",
     "DELETE /* PRG #4379 */ FROM TAVRO_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA_REPRES = :OLD_ID_ESPECIE_COBRANCA_REPRES",
     "ID_ESPECIE_COBRANCA_REPRES",
     "TAVRO_FIN.SQ_ESPECIE_COBRANCA_REPRES",
     {{"ID_ESPECIE_COBRANCA", "Código"}, {"DESCRICAO", "Descrição"}, {"TIPO", "Tipo"}, {"PEDIDO_MINIMO", "Pedido Mínimo"}},
     {"PEDIDO_MINIMO", nullptr},
     {"b_adiciona_esp_pgto", "b_modifica_esp_pgto", "b_exclui_esp_pgto", "b_AdicinarTodasEspecies"},
     TInclusao::Dialogo,
     "TF_Entidade2_Representante_Detalhe_Especie_Cobranca",
     &Tela::F_EspecieCobranca,
     false,
     nullptr,
     0,
     0,
     nullptr,
     "Confirma a inclusão de todas as espécies de pagamento?",
     true,
     "INSERT /* PRG #4379 */ INTO TAVRO_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA_REPRES, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA,\n"
     "       PEDIDO_MINIMO)\n"
     "SELECT nextval('tavro_fin.sq_especie_cobranca_repres'), :CODIGO_REPRESENTANTE, E.ID_ESPECIE_COBRANCA, 1\n"
     "  FROM TAVRO_FIN.ESPECIE_COBRANCA E\n"
     " WHERE NOT EXISTS (SELECT 1 FROM TAVRO_FIN.ESPECIE_COBRANCA_REPRES L\n"
     "                    WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND L.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA)"},
    {&Tela::Cotas,
     &Tela::tsCotas,
     "Q_Cota",
     "DS_Cota",
     "Upd_Cota",
     "DBGrid4",
     "SELECT /* PRG #4379 */ CR.ID_COTA_VENDA_REPRESENTANTE, CR.CODIGO_REPRESENTANTE, CR.ID_COTA_VENDA, C.CODIGO_COTA, C.DESCRICAO,\n"
     "       CASE WHEN C.ESPECIE = 'QT' THEN 'Quantidade Vendida' ELSE 'Valor Vendido' END ESPECIE,\n"
     "       CASE WHEN C.VOLUME_GERAL = 0 THEN 'Não' ELSE 'Sim' END VOLUME_GERAL\n"
     "  FROM TAVRO_VEN.COTA_VENDA_REPRESENTANTE CR\n"
     "  LEFT JOIN TAVRO_VEN.COTA_VENDA C ON C.ID_COTA_VENDA = CR.ID_COTA_VENDA\n"
     " WHERE CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
     " ORDER BY C.CODIGO_COTA",
     "INSERT /* PRG #4379 */ INTO TAVRO_VEN.COTA_VENDA_REPRESENTANTE (ID_COTA_VENDA_REPRESENTANTE, CODIGO_REPRESENTANTE, ID_COTA_VENDA)\n"
     "VALUES (:ID_COTA_VENDA_REPRESENTANTE, :CODIGO_REPRESENTANTE, :ID_COTA_VENDA)",
     nullptr,
     "DELETE /* PRG #4379 */ FROM TAVRO_VEN.COTA_VENDA_REPRESENTANTE WHERE ID_COTA_VENDA_REPRESENTANTE = :OLD_ID_COTA_VENDA_REPRESENTANTE",
     "ID_COTA_VENDA_REPRESENTANTE",
     "TAVRO_VEN.SQ_COTA_VENDA_REPRESENTANTE",
     {{"CODIGO_COTA", "Código"}, {"DESCRICAO", "Descrição"}, {"ESPECIE", "Espécie"}, {"VOLUME_GERAL", "Volume Geral de Vendas"}},
     {nullptr, nullptr},
     {"b_AddCota", nullptr, "b_ExCota", "b_AdicinarTodasCotas"},
     TInclusao::Pesquisa,
     nullptr,
     nullptr,
     false,
     "SELECT /* PRG #4379 */ C.CODIGO_COTA \"Código\", C.DESCRICAO \"Descrição\", C.ID_COTA_VENDA \"Sequencial\"\n"
     "  FROM TAVRO_VEN.COTA_VENDA C\n"
     " WHERE NOT EXISTS (SELECT 1 FROM TAVRO_VEN.COTA_VENDA_REPRESENTANTE L\n"
     "                    WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND L.ID_COTA_VENDA = C.ID_COTA_VENDA)",
     3,
     2,
     "ID_COTA_VENDA",
     "Confirma a inclusão de todas as cotas?",
     true,
     "INSERT /* PRG #4379 */ INTO TAVRO_VEN.COTA_VENDA_REPRESENTANTE (ID_COTA_VENDA_REPRESENTANTE, CODIGO_REPRESENTANTE, ID_COTA_VENDA)\n"
     "SELECT nextval('tavro_ven.sq_cota_venda_representante'), :CODIGO_REPRESENTANTE, C.ID_COTA_VENDA\n"
     "  FROM TAVRO_VEN.COTA_VENDA C\n"
     " WHERE NOT EXISTS (SELECT 1 FROM TAVRO_VEN.COTA_VENDA_REPRESENTANTE L\n"
     "                    WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND L.ID_COTA_VENDA = C.ID_COTA_VENDA)"},
};

// Taken after the table's definition, where the size of the array is known, so a new entry enters
// the loops without a count to maintain.
const int TF_Entidade2_Representante::kNumMembros = int(std::size(kMembros));

namespace {

// Two sections, for positive and for negative amounts, with grouped thousands and two fixed
// decimals. In the usual reading of such a pattern, 1234.5 shows as 1,234.50 and -1234.5 as
// -1,234.50, with the separators of the locale.
const QString kFormatoValor = QStringLiteral("#,##0.00;-#,##0.00");

}  // namespace

// Maps an index to the list block of this form instance. There is no range check: the index must
// lie between 0 and kNumMembros - 1, as the loops and the click handlers that capture the loop
// counter ensure.
TF_Entidade2_Representante::TLista& TF_Entidade2_Representante::Condicao(int indice)
{
    // Indexing and the dot bind tighter than `->*`, so the member pointer is fetched from the
    // table first and then applied to this form.
    return this->*kMembros[indice].bloco;
}

// Builds the lists in one loop, then adds the handlers that belong to a single list, then the
// order numbering group. No query is opened here; AbreCondicoes does that and must come later,
// because the numbering's AfterOpen handler uses a button that is made near the end of this
// method.
void TF_Entidade2_Representante::criaCondicoes()
{
    for (int i = 0; i < kNumMembros; ++i) {
        const TMembroCondicao& m = kMembros[i];
        TLista& b = this->*m.bloco;
        // Has to come first in the loop: the handlers and the grid below are attached to the Query
        // and Fonte it leaves in the block. The SQL is converted from UTF-8 because some
        // statements hold accented literals such as 'Não'. A null `alteracao` is passed on as an
        // empty string.
        entities::CriaDadosLista(
            this, b,
            {m.query, QString::fromUtf8(m.selecao), "CODIGO_REPRESENTANTE", m.atualizacao, QString::fromUtf8(m.insercao),
             m.alteracao ? QString::fromUtf8(m.alteracao) : QString(), QString::fromUtf8(m.exclusao), m.fonte});
        // Copied into local strings that the handler below captures by value, as it runs long
        // after this loop has ended.
        const QString chave = QString::fromLatin1(m.chave);
        const QString sequencia = QString::fromLatin1(m.sequencia);
        // Gives a new row its key and its agent as soon as it is inserted, before a dialog or a
        // picker writes to it. The duplicate check further down relies on the key being there. The
        // agent's code is read at the moment of insertion, not captured, so the row goes to the
        // agent then on the form.
        b.Query->AfterInsert = [this, q = b.Query, chave, sequencia](TDataSet*) {
            q->FieldByName(chave)->SetAsFloat(GetSequencia(sequencia));
            q->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetAsFloat(CodigoRepresentante());
        };
        // The display format is set on the field objects, which are reached by name once the query
        // is open, hence after opening rather than here. Capturing `m` by reference is sound
        // because it refers to an element of the static table, not to a local.
        b.Query->AfterOpen = [q = b.Query, &m](TDataSet*) {
            // Unused places in the array are null and are skipped; the product lines fill all
            // three.
            for (const char* f : m.formatados)
                if (f)
                    q->FieldByName(QString::fromLatin1(f))->SetDisplayFormat(kFormatoValor);
        };
        QWidget* aba = this->*m.aba;
        auto* linha = new QHBoxLayout(aba);
        b.Grade = entities::CriaGrade(aba, m.grade, b.Fonte, {}, 120);
        // Entries with fewer than six columns leave the rest zero-initialized, so a null field
        // name marks an unused place. Captions go through UTF-8 for their accents, field names are
        // plain ASCII.
        for (const entities::TColunaLista& c : m.colunas)
            if (c.first)
                b.Grade->AddColumn(QString::fromLatin1(c.first), QString::fromUtf8(c.second), 120);
        b.Grade->ColumnsChanged();
        b.Grade->OnTitleClick = [](TDBGrid* g, TColumn* coluna) { OrdenaPorColuna(*g, coluna); };
        linha->addWidget(b.Grade, 1);
        // Kept in a local only: nothing but the click connection made below needs this button.
        QToolButton* todas = nullptr;
        // The two calls differ just in the modify button. Without it b.Modifica is left untouched,
        // and the test further down and the one in ModificaCondicao rely on it being null then.
        if (m.botoes[1])
            entities::ColunaBotoes(aba, linha,
                                   {{&b.Adiciona, {m.botoes[0], "Adiciona"}},
                                    {&b.Modifica, {m.botoes[1], "Modifica"}},
                                    {&b.Exclui, {m.botoes[2], "Exclui"}},
                                    {&todas, {m.botoes[3], "Adicionar Todas"}}},
                                   true);
        else
            entities::ColunaBotoes(aba, linha,
                                   {{&b.Adiciona, {m.botoes[0], "Adiciona"}},
                                    {&b.Exclui, {m.botoes[2], "Exclui"}},
                                    {&todas, {m.botoes[3], "Adicionar Todas"}}},
                                   true);
        // The handlers capture the index by value, since the loop counter is gone by the time of a
        // click; the methods find the entry and the block again from it.
        ui::on(b.Adiciona, &QToolButton::clicked, this, [this, i](bool) { AdicionaCondicao(i); });
        ui::on(b.Exclui, &QToolButton::clicked, this, [this, i](bool) { ExcluiCondicao(i); });
        ui::on(todas, &QToolButton::clicked, this, [this, i](bool) { AdicionaTodasCondicao(i); });
        // A double-click takes the same route as the button. As it does not pass through the
        // button, ModificaCondicao tests for itself whether the button is enabled.
        if (b.Modifica) {
            ui::on(b.Modifica, &QToolButton::clicked, this, [this, i](bool) { ModificaCondicao(i); });
            b.Grade->OnDblClick = [this, i](QObject*) { ModificaCondicao(i); };
        }
    }
    // Refuses a category that CategoriaPedidoAtiva rejects, then fills in the text shown in the
    // "Padrão" column.
    Categorias.Query->BeforePost = [this](TDataSet*) {
        TQuery* q = Categorias.Query;
        TField* categoria = q->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
        // The category is tested only when it is new to the row. A link whose category was
        // deactivated later can still have its default flag changed, as long as the category
        // itself stays the same.
        if (q->State() == dsInsert || categoria->Value() != categoria->OldValue()) {
            if (!CategoriaPedidoAtiva(categoria->AsFloat())) {
                // The focus goes back to the category field if the dialog exists and the field can
                // take it. The Abort below stands outside this test, so the post is refused in
                // either case.
                if (F_RepresentanteCateg)
                    if (auto* edit = F_RepresentanteCateg->findChild<QWidget*>(QStringLiteral("dbSequencialCateg"));
                        edit && edit->isEnabled() && edit->isVisible())
                        edit->setFocus();
                // Raises the silent exception that stops the post without a further message,
                // leaving the row in edit with what the user typed.
                Abort();
            }
        }
        // DESCRICAO_DEFAULT is computed by the SELECT and is not part of the insert or update.
        // This list is not read again after its dialog, so the text is set here by the same rule
        // as the CASE: 1 gives "Sim", anything else null.
        q->FieldByName(QStringLiteral("DESCRICAO_DEFAULT"))
            ->SetValue(q->FieldByName(QStringLiteral("DEFAULT"))->AsInteger() == 1 ? QVariant(QStringLiteral("Sim"))
                                                                                   : QVariant());
    };
    // A link already stored for this agent is refused; the row itself (by its key) is not a duplicate.
    auto duplicada = [this](TQuery* q, const char* tabela, const char* campo, const char* chave, const char* texto) {
        // A query of its own, so the check does not move or disturb the list being posted.
        TQuery c;
        c.SetDatabaseName(QStringLiteral("Data_Base"));
        // Table and field names cannot be bound as parameters, so they are put into the text; they
        // come from the literals in the two calls below. The values themselves are bound.
        c.SQL().SetText(QStringLiteral("SELECT /* PRG #4379 */ COUNT(*) FROM %1\n"
                                       " WHERE %2 = :VALOR AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND %3 <> :CHAVE")
                            .arg(QString::fromLatin1(tabela), QString::fromLatin1(campo), QString::fromLatin1(chave)));
        // An empty field binds null, and a comparison with null matches no row, so this check lets
        // a row without a value through.
        c.ParamByName(QStringLiteral("VALOR")).SetValue(q->FieldByName(QString::fromLatin1(campo))->Value());
        c.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetAsFloat(CodigoRepresentante());
        c.ParamByName(QStringLiteral("CHAVE")).SetAsFloat(q->FieldByName(QString::fromLatin1(chave))->AsFloat());
        c.Open();
        // The message comes before the Abort because the Abort itself shows nothing. The row stays
        // in edit, so the user can choose another value or cancel.
        if (c.Fields(0)->AsInteger() > 0) {
            MessageDlg(QString::fromUtf8(texto), MsgKind::Information, kOK);
            Abort();
        }
    };
    // `duplicada` is captured by value: it is a local of criaCondicoes, and the handler outlives
    // that call.
    Linhas.Query->BeforePost = [this, duplicada](TDataSet*) {
        TQuery* q = Linhas.Query;
        // An unchecked box stores null in PRINCIPAL, replacing the 0 given on insertion; the list
        // shows "Não" for both. Without the dialog or its check box the field keeps its value.
        if (F_Linha)
            if (auto* principal = F_Linha->findChild<TDBCheckBox*>(QStringLiteral("DBCheckBox1"));
                principal && !principal->isChecked())
                q->FieldByName(QStringLiteral("PRINCIPAL"))->Clear();
        duplicada(q, "TAVRO_VEN.LINHA_REPRESENTANTE", "SEQUENCIAL_LINHA", "SEQUENCIAL_LINHA_REPRESENTANTE",
                  "Linha já cadastrada!");
    };
    // The same check for the collection kinds. The lists filled through a picker have no such
    // handler: their picker offers only what is not yet linked.
    EspeciesPagamento.Query->BeforePost = [this, duplicada](TDataSet*) {
        duplicada(EspeciesPagamento.Query, "TAVRO_FIN.ESPECIE_COBRANCA_REPRES", "ID_ESPECIE_COBRANCA",
                  "ID_ESPECIE_COBRANCA_REPRES", "Espécie pagamento já cadastrada!");
    };
    // Wraps the handler set in the loop instead of replacing it, so the row still gets its key and
    // agent first. The old handler is copied into the capture; calling it through the query's own
    // AfterInsert would call this one again without end. For the same reason this must stay after
    // the loop.
    Linhas.Query->AfterInsert = [this, antes = Linhas.Query->AfterInsert](TDataSet* d) {
        antes(d);
        for (const char* f : {"PRINCIPAL", "DESCONTO", "ACRESCIMO"})
            Linhas.Query->FieldByName(QString::fromLatin1(f))->SetAsFloat(0);
    };
    // Wrapped in the same way. A new category link starts as not the default, so DEFAULT holds 0
    // rather than null if the user leaves it alone.
    Categorias.Query->AfterInsert = [this, antes = Categorias.Query->AfterInsert](TDataSet* d) {
        antes(d);
        Categorias.Query->FieldByName(QStringLiteral("DEFAULT"))->SetAsFloat(0);
    };

    // ----- "Numeração dos Pedidos": one row per agent, edited in place
    entities::CriaDadosLista(
        this,
        {"Q_Numeracao_Pedidos",
         QStringLiteral(
             "SELECT /* PRG #4379 */ ID_PEDIDO_CONTROLE_NUMERO, CODIGO_REPRESENTANTE, SEQUENCIAL_GRUPO, VALOR_LIMITE, ULTIMO_PEDIDO\n"
             "  FROM TAVRO_VEN.PEDIDO_CONTROLE_NUMERO\n"
             " WHERE CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"),
         "CODIGO_REPRESENTANTE", "Upd_Numeracao_Pedidos",
         QStringLiteral(
             "INSERT /* PRG #4379 */ INTO TAVRO_VEN.PEDIDO_CONTROLE_NUMERO (ID_PEDIDO_CONTROLE_NUMERO, CODIGO_REPRESENTANTE,\n"
             "       SEQUENCIAL_GRUPO, VALOR_LIMITE, ULTIMO_PEDIDO)\n"
             "VALUES (:ID_PEDIDO_CONTROLE_NUMERO, :CODIGO_REPRESENTANTE, :SEQUENCIAL_GRUPO, :VALOR_LIMITE, :ULTIMO_PEDIDO)"),
         QStringLiteral(
             "UPDATE /* PRG #4379 */ TAVRO_VEN.PEDIDO_CONTROLE_NUMERO\n"
             "   SET SEQUENCIAL_GRUPO = :SEQUENCIAL_GRUPO, VALOR_LIMITE = :VALOR_LIMITE, ULTIMO_PEDIDO = :ULTIMO_PEDIDO\n"
             " WHERE ID_PEDIDO_CONTROLE_NUMERO = :OLD_ID_PEDIDO_CONTROLE_NUMERO"),
         QStringLiteral(
             "DELETE /* PRG #4379 */ FROM TAVRO_VEN.PEDIDO_CONTROLE_NUMERO WHERE ID_PEDIDO_CONTROLE_NUMERO = :OLD_ID_PEDIDO_CONTROLE_NUMERO"),
         "DS_Numeracao_Pedidos"},
        Q_Numeracao_Pedidos, Upd_Numeracao_Pedidos, DS_Numeracao_Pedidos);
    // The numbering is not part of the table of members, so it needs its own handler for the key
    // and the agent.
    Q_Numeracao_Pedidos->AfterInsert = [this](TDataSet*) {
        Q_Numeracao_Pedidos->FieldByName(QStringLiteral("ID_PEDIDO_CONTROLE_NUMERO"))
            ->SetAsFloat(GetSequencia(QStringLiteral("Tavro_Ven.Sq_Pedido_Controle_numero")));
        Q_Numeracao_Pedidos->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetAsFloat(CodigoRepresentante());
    };
    // An agent has at most one numbering row, so adding is offered only while the opened query is
    // empty. This sets the button afresh each time the query opens, for instance after moving to
    // another agent.
    Q_Numeracao_Pedidos->AfterOpen = [this](TDataSet*) {
        Q_Numeracao_Pedidos->FieldByName(QStringLiteral("VALOR_LIMITE"))->SetDisplayFormat(kFormatoValor);
        b_adiciona_pedidos->setEnabled(Q_Numeracao_Pedidos->IsEmpty());
    };
    // A numbering row stored meanwhile by another session for the same agent.
    Q_Numeracao_Pedidos->OnUpdateError = [this](TDataSet*, EDatabaseError& e, TUpdateKind, TUpdateAction& action) {
        // Any other error returns with `action` unchanged and keeps its normal handling. The name
        // is compared exactly, case and schema included, so it must match the constraint in the
        // database.
        if (e.Constraint() != QLatin1String("TAVRO_VEN.UK_PEDIDO_CONTROLE_NUMERO_REPRES"))
            return;
        // The code is a double; format 'f' with no decimals prints it in full. The default format
        // would turn 1234567 into 1.23457e+06.
        MessageDlg(QStringLiteral("A numeração dos pedidos do agente %1 já está cadastrada!")
                       .arg(QString::number(CodigoRepresentante(), 'f', 0)),
                   MsgKind::Warning, kOK);
        // The user has already been told, so the update is given up without the general error
        // message as well.
        action = uaAbort;
    };
    // Sends the posted row to the database at once instead of leaving it pending. The add button
    // is turned off after that call, so a write that raises an exception does not get as far as
    // this.
    Q_Numeracao_Pedidos->AfterPost = [this](TDataSet*) {
        entities::GravaJa(Q_Numeracao_Pedidos);
        b_adiciona_pedidos->setEnabled(false);
    };
    auto* numeracao = new QGroupBox(QStringLiteral("Numeração dos Pedidos"), tsPreferencias);
    numeracao->setObjectName(QStringLiteral("gbNumeracaoPedidos"));
    auto* h = new QHBoxLayout(numeracao);
    auto* campos = new QFormLayout;
    // The object names matter: b_adiciona_pedidosClick finds the first field by "DBEditLote". The
    // captions are converted from UTF-8 because of "Último".
    for (const auto& [nome, campo, rotulo] :
         {std::tuple{"DBEditLote", "SEQUENCIAL_GRUPO", "Lote"}, std::tuple{"DBEditLimite", "VALOR_LIMITE", "Limite"},
          std::tuple{"DBEditUltimoPedido", "ULTIMO_PEDIDO", "Último Pedido"}}) {
        auto* e = new TDBEdit(numeracao);
        e->setObjectName(QString::fromLatin1(nome));
        e->SetDataSource(DS_Numeracao_Pedidos);
        e->SetDataField(QString::fromLatin1(campo));
        // Leaving a field of the row posts it (and so writes it).
        e->OnExit = [this](QObject*) {
            if (Q_Numeracao_Pedidos->Editing())
                Q_Numeracao_Pedidos->Post();
        };
        campos->addRow(QString::fromUtf8(rotulo), e);
    }
    h->addLayout(campos, 1);
    entities::ColunaBotoes(
        numeracao, h,
        {{&b_adiciona_pedidos, {"b_adiciona_pedidos", "Adiciona"}}, {&b_exclui_pedidos, {"b_exclui_pedidos", "Exclui"}}}, true);
    // The click methods are called with the button as sender, which they ignore; they read the
    // button's state from the member.
    ui::on(b_adiciona_pedidos, &QToolButton::clicked, this, [this](bool) { b_adiciona_pedidosClick(b_adiciona_pedidos); });
    ui::on(b_exclui_pedidos, &QToolButton::clicked, this, [this](bool) { b_exclui_pedidosClick(b_exclui_pedidos); });
    // The group is placed only if the tab already has a box layout. With no layout, or one of
    // another kind, it remains a child of the tab but is not arranged by it.
    if (auto* caixa = qobject_cast<QBoxLayout*>(tsPreferencias->layout()))
        caixa->addWidget(numeracao);
}

// Loads the lists and the numbering for the agent now on the form. The code is read once, so all
// the queries are opened for the same agent.
void TF_Entidade2_Representante::AbreCondicoes()
{
    const double codigo = CodigoRepresentante();
    for (int i = 0; i < kNumMembros; ++i)
        entities::AbreLista(Condicao(i).Query, "CODIGO_REPRESENTANTE", codigo);
    entities::AbreLista(Q_Numeracao_Pedidos, "CODIGO_REPRESENTANTE", codigo);
}

// Adds one link, through the dialog or the picker as the entry says. The link rows carry the
// agent's code, so the agent's own record has to get through GravaAntesComCodigo first; if that
// returns false, nothing is added. The button is tested before it, so a disabled button does not
// set off a save.
void TF_Entidade2_Representante::AdicionaCondicao(int indice)
{
    const TMembroCondicao& m = kMembros[indice];
    TLista& b = Condicao(indice);
    if (!b.Adiciona->isEnabled() || !GravaAntesComCodigo())
        return;
    if (m.inclusao == TInclusao::Dialogo) {
        // The dialog works directly on the list's query, so the AfterInsert and BeforePost
        // handlers set in criaCondicoes apply to what the user enters there.
        entities::OperaDialogo(this->*m.formulario, QString::fromLatin1(m.dialogo), b.Query, entities::TOperacaoLista::Novo);
        if (m.reabreDepoisDialogo)
            entities::AbreLista(b.Query, "CODIGO_REPRESENTANTE", CodigoRepresentante());
        return;
    }
    // The agent's code is bound so that the picker can leave out the entries already linked to
    // this agent.
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QString::fromUtf8(m.pesquisa), QVariantMap{{QStringLiteral("CODIGO_REPRESENTANTE"), CodigoRepresentante()}}, m.resultado,
        m.coluna, 3, pgWordSearch, QString());
    // Nothing was chosen. Leaving before Insert avoids an empty row in edit and a key fetched for
    // nothing.
    if (escolhido.isNull())
        return;
    TQuery* q = b.Query;
    // Insert fires AfterInsert, so the key and the agent's code are in place before the choice is
    // written.
    q->Insert();
    q->FieldByName(QString::fromLatin1(m.escolhido))->SetValue(escolhido);
    // True only for the payment conditions, whose query is the one here with both fields. Their
    // picker returns the code, while the link stores SEQUENCIAL_CONDICAO_PAGAMENTO, so the key is
    // looked up: choosing code 30, held by the condition with key 7, puts 7 in the row.
    if (q->FindField(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")) &&
        q->FindField(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))) {
        TQuery s;
        s.SetDatabaseName(QStringLiteral("Data_Base"));
        s.SQL().SetText(
            QStringLiteral("Select SEQUENCIAL_CONDICAO_PAGAMENTO FROM TAVRO_VEN.CONDICAO_PAGAMENTO\n"
                           " Where Codigo_condicao_Pagamento = :Codigo_Condicao_Pagamento"));
        s.ParamByName(QStringLiteral("Codigo_Condicao_Pagamento")).SetValue(escolhido);
        s.Open();
        // If no condition has this code, the key is set to null rather than left with some earlier
        // value.
        q->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))
            ->SetValue(s.IsEmpty() ? QVariant() : s.Fields(0)->Value());
    }
    // Post puts the row in the query, GravaJa writes it to the database, and the reopening fetches
    // the joined columns, such as the description, which the new row does not have. The order
    // matters: reopening before the write would read the list without the new row.
    q->Post();
    entities::GravaJa(q);
    entities::AbreLista(q, "CODIGO_REPRESENTANTE", CodigoRepresentante());
}

// Opens the row dialog on the current row. Lists without a modify button have a null Modifica and
// return at once, so `dialogo` and `formulario`, null for those lists, are not used.
void TF_Entidade2_Representante::ModificaCondicao(int indice)
{
    const TMembroCondicao& m = kMembros[indice];
    TLista& b = Condicao(indice);
    if (!b.Modifica || !b.Modifica->isEnabled() || !b.Query->Active() || b.Query->IsEmpty())
        return;
    // The categories skip GravaAntes; for the other lists with a dialog, a refused save stops the
    // change. Comparing with a QLatin1String compares the text, where two plain char pointers
    // would compare addresses.
    if (m.inclusao == TInclusao::Dialogo && m.dialogo != QLatin1String("TF_Entidade2_RepresentanteCateg") && !GravaAntes())
        return;
    entities::OperaDialogo(this->*m.formulario, QString::fromLatin1(m.dialogo), b.Query, entities::TOperacaoLista::Altera);
    if (m.reabreDepoisDialogo)
        entities::AbreLista(b.Query, "CODIGO_REPRESENTANTE", CodigoRepresentante());
}

// Removes the current link. The categories go through their dialog's delete operation, the other
// lists through ExcluiJa.
void TF_Entidade2_Representante::ExcluiCondicao(int indice)
{
    const TMembroCondicao& m = kMembros[indice];
    TLista& b = Condicao(indice);
    if (!b.Exclui->isEnabled())
        return;
    // Recognises the categories by the address of their block, which holds wherever their entry
    // stands in the table.
    if (&b == &Categorias) {
        // Through the dialog's base delete and its question; nothing to delete: the warning.
        if (!b.Query->Active() || b.Query->IsEmpty()) {
            MessageBox(QStringLiteral("Não existe nenhum registro para ser excluído!"), QStringLiteral(".:: Advertência ::."),
                       MB_OK | MB_ICONWARNING);
            return;
        }
        entities::OperaDialogo(this->*m.formulario, QString::fromLatin1(m.dialogo), b.Query, entities::TOperacaoLista::Exclui);
        return;
    }
    // The save comes first and the list is tested afterwards, so the test sees the list as the
    // save left it. An empty list ends silently here, without the warning given for the
    // categories.
    if (!GravaAntes() || !b.Query->Active() || b.Query->IsEmpty())
        return;
    entities::ExcluiJa(b.Query);
}

// Links the agent to everything not yet linked, with one statement in the database instead of row
// by row.
void TF_Entidade2_Representante::AdicionaTodasCondicao(int indice)
{
    const TMembroCondicao& m = kMembros[indice];
    // Either way the agent must have a code before the question is asked: the entry decides
    // whether the record is saved for it or a code of 0 merely stops here.
    if (m.gravaAntesTodas ? !GravaAntesComCodigo() : CodigoRepresentante() == 0)
        return;
    if (MessageDlg(QString::fromUtf8(m.pergunta), MsgKind::Confirmation, kYesNo) != mrYes)
        return;
    // A separate query runs the statement, so AfterInsert and BeforePost do not fire. Keys,
    // starting values and the exclusion of existing links all come from the SQL itself.
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(QString::fromUtf8(m.todas));
    q.ParamByName(QStringLiteral("CODIGO_REPRESENTANTE")).SetAsFloat(CodigoRepresentante());
    q.ExecSQL();
    // The list's query knows nothing of the rows added by the statement; reading it again makes
    // them appear.
    entities::AbreLista(Condicao(indice).Query, "CODIGO_REPRESENTANTE", CodigoRepresentante());
}

// Starts the agent's numbering row. It is not stored yet: that happens when a field is left, which
// is why the cursor is put in the first one.
void TF_Entidade2_Representante::b_adiciona_pedidosClick(QObject*)
{
    if (!b_adiciona_pedidos->isEnabled() || !GravaAntesComCodigo())
        return;
    Q_Numeracao_Pedidos->Insert();
    // The focus is set only when the field is showing; otherwise the new row simply waits in edit.
    if (auto* lote = findChild<TDBEdit*>(QStringLiteral("DBEditLote")); lote && lote->isVisible())
        lote->setFocus();
}

// The tests run from left to right: a disabled button does not set off a save, and IsEmpty is
// asked only of an open query. The question comes last, so it appears only when there is a row to
// delete.
void TF_Entidade2_Representante::b_exclui_pedidosClick(QObject*)
{
    if (!b_exclui_pedidos->isEnabled() || !GravaAntes() || !Q_Numeracao_Pedidos->Active() || Q_Numeracao_Pedidos->IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), MsgKind::Confirmation, kYesNo) != mrYes)
        return;
    Q_Numeracao_Pedidos->Delete();
    // The deletion is written at once, as the posts are. Deleting does not fire AfterPost or
    // AfterOpen, so the add button is turned on again by hand once the agent's single row is gone.
    entities::GravaJa(Q_Numeracao_Pedidos);
    b_adiciona_pedidos->setEnabled(true);
}
