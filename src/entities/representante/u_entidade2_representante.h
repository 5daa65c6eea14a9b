#pragma once
// TF_Entidade2_Representante: the sales-agent role ("Agente") of the entity open on the detail
// screen. Edits the one TAVRO_FIN.REPRESENTANTE row of the entity inside the detail screen's
// transaction, and the lists keyed by its agent code. Its parts: data, creation, the show step, the
// close and the save (u_entidade2_representante.cpp), the controls (campos.cpp), the coded fields
// (campos_codificados.cpp), the new row's defaults, the checks before a post, the type rules and
// the grouping (regras.cpp), one file per tab or list in abas/ (commission: abas/comissoes.cpp;
// team and manager: abas/equipe_vendas.cpp; substitutes: abas/suplente.cpp; sales conditions and
// order numbering: abas/condicoes.cpp; sales regions: abas/regioes.cpp; customers: abas/clientes.cpp).

#include "entities/kit/lista.h"
#include "entities/representante/representante_aberto.h"
#include "entities/kit/tela_papel.h"
#include "entities/kit/verificacoes.h"
#include "framework/c_detail_grid2.h"
#include "platform/ui/dialogs.h"

#include <QList>
#include <QPointer>
#include <QVariant>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class QWidget;
class TDataSet;
class TDataSource;
class TField;
class TQuery;
class TUpdateSQL;

namespace tavro::ui {
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDBRadioGroup;
class TDBText;
class TPageControl;
class TTabSheet;
struct TCellDraw;
}  // namespace tavro::ui

class TF_Entidade2_Representante : public tavro::entities::TTelaPapel<TF_DetailGrid2> {
    Q_OBJECT
public:
    explicit TF_Entidade2_Representante(QWidget* owner = nullptr);
    ~TF_Entidade2_Representante() override;

    // ----- handlers: lifecycle and saving
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;
    void FormDestroy(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;

private:
    // Reached from outside the class by the open screen's functions its dialogs call
    // (representante_aberto.h) and by the tests' accessor (kit/tela_papel.h).
    friend double tavro::entities::representante::CodigoRepresentante();
    friend void tavro::entities::representante::ReabreClientes();
    friend struct tavro::entities::TAcessoTeste<TF_Entidade2_Representante>;

    // A sales region of the agent was removed while the screen is open.
    bool Excluiu_Regiao_Representante = false;
    // The commission type as it was when the screen was shown.
    QVariant tipoComissaoAnterior;

    // ----- pages
    tavro::ui::TPageControl* PageControl1 = nullptr;
    tavro::ui::TTabSheet* tsComissoes = nullptr;
    tavro::ui::TTabSheet* tsClientes = nullptr;
    tavro::ui::TTabSheet* tsPreferencias = nullptr;
    tavro::ui::TTabSheet* tsEquipeVendas = nullptr;
    tavro::ui::TTabSheet* tsSuplente = nullptr;
    tavro::ui::TPageControl* PageControl2 = nullptr;  // commission: variable bands, payment criteria
    tavro::ui::TTabSheet* tsPagamentoComissao = nullptr;
    tavro::ui::TPageControl* PageControlPreferencias = nullptr;
    tavro::ui::TTabSheet* tsCategoriaPedido = nullptr;
    tavro::ui::TTabSheet* tsLinhas = nullptr;
    tavro::ui::TTabSheet* tsTabelasPreco = nullptr;
    tavro::ui::TTabSheet* tsCondicoesPagamento = nullptr;
    tavro::ui::TTabSheet* tsRegioesVenda = nullptr;
    tavro::ui::TTabSheet* tsEspeciePagamento = nullptr;
    tavro::ui::TTabSheet* tsCotas = nullptr;
    tavro::ui::TTabSheet* tsHistoricoBloqueio = nullptr;
    tavro::ui::TTabSheet* tsComissaoVariavel = nullptr;

    // ----- controls the rules name (the bound ones are found by name)
    tavro::ui::TDBRadioGroup* dbrgTipoAgente = nullptr;   // "Tipo do Agente"
    tavro::ui::TDBRadioGroup* dbrgVendaPadrao = nullptr;  // "Padrão" of "Atendimento"
    QButtonGroup* rgTipoAgenteItens = nullptr;
    QGroupBox* gbComissaoEquipe = nullptr;
    tavro::ui::TDBCheckBox* adrRecebe_comissao_equipe = nullptr;
    QWidget* Pn_BaseCalculo = nullptr;  // "Base para o Cálculo"
    QWidget* PnlBaseCalculo = nullptr;  // the empty panel over it
    QGroupBox* gbContabilidade = nullptr;
    QGroupBox* gbAcrescimoMaximo = nullptr;  // "Acréscimo Máx. Pedido"
    tavro::ui::TDBEdit* DBEdit1 = nullptr;   // ID_TIPO_COMISSAO
    tavro::ui::TDBEdit* DBEdit7 = nullptr;   // ID_TIPO_COMISSAO_EQUIPE
    tavro::ui::TDBEdit* DBEdit19 = nullptr;  // NUMERO_CONTA
    tavro::ui::TDBEdit* DBEdit6 = nullptr;   // PERCENTUAL_LIMITE_PEDIDO
    tavro::ui::TDBEdit* dbeSenhaPocket = nullptr;
    tavro::ui::TDBEdit* dbdtCODIGO_GERENTE = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* b_conta = nullptr;
    QToolButton* B_gerente = nullptr;
    QLabel* lblGerente = nullptr;
    // The column of the customer grid that shows the document, and its caption (show step).
    QString TituloDocumento;
    QGroupBox* rgTipoAgente = nullptr;      // "Tipo de Agente": Atacado / Varejo
    tavro::ui::TDBEdit* DBEdit5 = nullptr;  // ID_TIPO_FECHAMENTO_COMISSAO
    tavro::ui::TDBEdit* dbObjCusto = nullptr;
    QToolButton* btnTipoComissaoEquipe = nullptr;
    QToolButton* b_objCusto = nullptr;
    QLabel* lblMetodoApuracao = nullptr;  // the team type's method, decoded
    tavro::ui::TDBText* lblPercentualTotal = nullptr;

    // ----- data
    TQuery* qryRepresentante = nullptr;
    TQuery* Q_Tipo_Comissao = nullptr;
    TQuery* Q_Tipo_Comissao_Variavel = nullptr;
    TQuery* Q_Setor = nullptr;
    TUpdateSQL* usqlRepresentante = nullptr;
    TDataSource* dsRepresentante = nullptr;
    TQuery* Q_Bloqueio = nullptr;
    TDataSource* DS_Bloqueio = nullptr;
    TDataSource* DS_Tipo_Comissao = nullptr;
    TDataSource* DS_Tipo_Comissao_Variavel = nullptr;
    TDataSource* DS_Setor = nullptr;
    TQuery* Q_Valida_Agente = nullptr;

    // ----- the lists, each a kit list block (grid, buttons, query, data source, update object)
    using TLista = tavro::entities::TBlocoLista<tavro::ui::TDBGrid>;
    TLista PagamentoComissao;  // Q_PagamentoComissao, the payment criteria
    TLista AgenteVendedor;     // Q_AgenteVendedor, the sales team
    TLista Suplente;           // Q_Suplente, the substitutes
    // The dialogs made at creation through the screen registry (absent while not registered).
    QPointer<tavro::ui::TForm> F_Regiao, F_Linha, F_EspecieCobranca, F_Suplente, F_RepresentanteCateg;
    // The agent code of the row (0 for a new agent not yet stored).
    double CodigoRepresentante() const;

    // ----- commission (abas/comissoes.cpp)
    virtual void DBEdit1Exit(QObject* sender);
    virtual void DBEdit7Exit(QObject* sender);
    // The payment criteria reopened (totals recomputed).
    void AbrePagamentoComissao();
    virtual void SpeedButton3Click(QObject* sender);
    virtual void SpeedButton4Click(QObject* sender);
    virtual void DBEdit5Exit(QObject* sender);
    virtual void btnTipoComissaoEquipeClick(QObject* sender);
    virtual void adrRecebe_comissao_equipeClick(QObject* sender);
    virtual void Q_Tipo_ComissaoAfterOpen(TDataSet* dataSet);
    virtual void Q_Tipo_ComissaoAfterScroll(TDataSet* dataSet);
    virtual void b_AddPagamentoComissaoClick(QObject* sender);
    virtual void Q_PagamentoComissaoAfterInsert(TDataSet* dataSet);
    virtual void Q_PagamentoComissaoBeforePost(TDataSet* dataSet);
    virtual void Q_PagamentoComissaoAfterOpen(TDataSet* dataSet);
    // The state of team commission for the value (1 received, 0 not).
    void EstadoComissaoEquipe(int recebe);
    // The commission type and its bands reopened for the row's type.
    void AbreTipoComissao();

    // ----- ledger account, cost object, manager (campos_codificados.cpp)
    virtual void dbdtCODIGO_GERENTEExit(QObject* sender);
    virtual void b_contaClick(QObject* sender);
    virtual void DBEdit19Exit(QObject* sender);
    virtual void b_objCustoClick(QObject* sender);
    virtual void dbObjCustoExit(QObject* sender);
    virtual void B_gerenteClick(QObject* sender);

    // ----- sales team and substitutes (abas/equipe_vendas.cpp, abas/suplente.cpp)
    QToolButton* SpeedButton1 = nullptr;   // team: Adiciona
    QToolButton* SpeedButton2 = nullptr;   // team: Exclui
    QToolButton* SpeedButton12 = nullptr;  // substitutes: Adiciona
    QToolButton* SpeedButton10 = nullptr;  // substitutes: Exclui
    virtual void SpeedButton1Click(QObject* sender);
    virtual void SpeedButton2Click(QObject* sender);
    virtual void Q_AgenteVendedorAfterInsert(TDataSet* dataSet);
    virtual void SpeedButton12Click(QObject* sender);
    virtual void SpeedButton7Click(QObject* sender);
    virtual void SpeedButton10Click(QObject* sender);
    virtual void Q_SuplenteAfterInsert(TDataSet* dataSet);
    virtual void Q_SuplenteBeforePost(TDataSet* dataSet);
    QToolButton* SpeedButton7 = nullptr;  // substitutes: Modifica

    // ----- sales conditions on "Preferências" (abas/condicoes.cpp): one table of members drives the
    // six lists; the order numbering beside them
    TLista Categorias;          // Q_Categoria_Pedido
    TLista Linhas;              // Q_Linha
    TLista TabelasPreco;        // Q_Tabela_Preco
    TLista CondicoesPagamento;  // Q_Condicao_Pagamento
    TLista EspeciesPagamento;   // Q_Especie_Pagamento
    TLista Cotas;               // Q_Cota
    TQuery* Q_Numeracao_Pedidos = nullptr;
    QToolButton* b_adiciona_pedidos = nullptr;
    QToolButton* b_exclui_pedidos = nullptr;

    // ----- sales regions on "Regiões de Venda" (abas/regioes.cpp): the sectors of the agent's
    // regions (Q_Setor) and the regions of the current sector, written through the suite's view
    TLista Regioes;  // Q_Regiao_Venda
    QToolButton* b_AdicinarTodasRegioes = nullptr;

    // ----- customers on "Clientes" (abas/clientes.cpp): the agent's assignments, active or excluded,
    // with a selection mark held only in the list; exclude, reactivate, and the add-customer dialog
    enum class TFiltroCliente { Ativo, Excluido };
    TLista Clientes;  // Q_Cliente_Representante (update object Upd_Cliente_Representante); Adiciona, Exclui
    TQuery* Q_Cliente_Representante = nullptr;
    tavro::ui::TDBGrid* DBGrid3 = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // "Ativo"
    QRadioButton* RadioButton2 = nullptr;  // "Excluído"
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* btnInverterTodosImportar = nullptr;
    QToolButton* b_Ativa = nullptr;
    TFiltroCliente FiltroCliente() const;
    // The list reopened with the filter's statement for the agent.
    void AbreClientes(TFiltroCliente filtro);
    // The customer codes of the grid's rows marked selected, in view order.
    QList<double> ClientesSelecionados() const;
    virtual void DBGrid3CustomDrawCell(tavro::ui::TDBGrid* sender, tavro::ui::TCellDraw& cell);
    // The caption of the customers' document column for the detail screen's legal form (0 legal
    // person, 1 natural person, other abroad) and its configuration row.
    static QString TituloDocumentoPara(int formaJuridica, const QVariant& paisEmpresa, const QVariant& nomeExterior,
                                       const QVariant& nomeExteriorFisica);

    // ----- the lists
    tavro::ui::TDBGrid* DBGrid8 = nullptr;  // the sales team's grid

    // ----- operations
    // Saves the pending agent row first when it is in edit or insert, then puts it back into edit.
    // False when the save did not store it (a refused check).
    bool GravaAntes();
    // GravaAntes, and a new agent stored at once (the lists are keyed by its code). False when the
    // agent row was not stored.
    bool GravaAntesComCodigo();

    // ----- handlers: lifecycle and saving
    virtual void qryRepresentanteNewRecord(TDataSet* dataSet);
    virtual void qryRepresentanteAfterInsert(TDataSet* dataSet);
    virtual void qryRepresentanteBeforePost(TDataSet* dataSet);
    virtual void qryRepresentanteAfterOpen(TDataSet* dataSet);
    virtual void dsRepresentanteDataChange(TField* field);
    virtual void dbrgTipoAgenteChange(QObject* sender);
    virtual void rgTipoAgenteClick(QObject* sender);
    virtual void PageControl1Change(QObject* sender);

    // ----- sales conditions (abas/condicoes.cpp)
    TUpdateSQL* Upd_Numeracao_Pedidos = nullptr;
    TDataSource* DS_Numeracao_Pedidos = nullptr;
    // The lists' members by their index in the table (0 categories ... 5 quotas).
    TLista& Condicao(int indice);
    // Each list (and the numbering) reopened for the agent.
    void AbreCondicoes();
    void AdicionaCondicao(int indice);
    void ModificaCondicao(int indice);
    void ExcluiCondicao(int indice);
    void AdicionaTodasCondicao(int indice);
    virtual void b_adiciona_pedidosClick(QObject* sender);
    virtual void b_exclui_pedidosClick(QObject* sender);

    // ----- sales regions (abas/regioes.cpp)
    tavro::ui::TDBGrid* DBGridSetor = nullptr;
    virtual void Q_SetorAfterScroll(TDataSet* dataSet);
    virtual void b_adiciona_reg_vendaClick(QObject* sender);
    virtual void b_exclui_reg_vendaClick(QObject* sender);
    virtual void b_AdicinarTodasRegioesClick(QObject* sender);
    virtual void Q_Regiao_VendaAfterInsert(TDataSet* dataSet);
    virtual void Q_Regiao_VendaBeforePost(TDataSet* dataSet);
    // The sectors reopened, the first one current, and its regions.
    void AbreSetores();

    // ----- customers (abas/clientes.cpp)
    TUpdateSQL* Upd_Cliente_Representante = nullptr;
    // The list's statement for a filter.
    static QString SqlClientes(TFiltroCliente filtro);
    // The selection walk over the grid's rows in view order: 1 all, 0 none, 2 inverted.
    void SelecionaClientes(int modo);
    // "Adiciona", "Exclui" and "Ativa" by the filter (on an entity that may be edited).
    void BotoesClientes();
    virtual void b_SelecionarTodosClick(QObject* sender);
    virtual void b_DesmarcarTodosClick(QObject* sender);
    virtual void btnInverterTodosImportarClick(QObject* sender);
    virtual void b_add_clienteClick(QObject* sender);
    virtual void b_del_clienteClick(QObject* sender);
    virtual void b_AtivaClick(QObject* sender);
    virtual void RadioButton1Click(QObject* sender);
    virtual void RadioButton2Click(QObject* sender);
    virtual void Q_Cliente_RepresentanteAfterInsert(TDataSet* dataSet);
    void criaDados();
    void criaControles();
    void criaComissoes(QWidget* aba);
    void criaEquipeVendas(QWidget* aba);
    void criaSuplente(QWidget* aba);
    void criaHistoricoBloqueio(QWidget* aba);
    void criaCondicoes();
    void criaRegioes();
    void criaClientes();
    void criaCamposCodificados();
    void criaDialogos();
    // The active-entity rule; comGrava: "&Grava" disabled afterwards in the active case.
    void RegraAtividade(bool desabilitaGrava);
    // The checks at close; false keeps the screen open.
    bool VerificaFechamento();
    // The company's requirements of the checks at close; false keeps the screen open.
    bool VerificaRequisitosEmpresa();
    // The grouping row's index (0 Atacado, 1 Varejo; -1 when none) for an agent code.
    int Agrupamento(double codigo) const;
    QString m_tipoAgente;           // the value the type rules last saw
    bool m_somenteLeitura = false;  // opened read-only by another screen
    bool m_mostrando = false;       // inside the show step

    // ----- the tables of the screen's parts
    // The checks before a post, in their order (regras.cpp).
    static const tavro::entities::TVerificacao<TF_Entidade2_Representante> kVerificacoes[];
    // The team commission counts: its group shown and the row's switch on (regras.cpp).
    static bool RecebeComissaoEquipe(const TF_Entidade2_Representante& t);
    // The dialogs made with the screen (u_entidade2_representante.cpp).
    struct TDialogoCriado;
    static const TDialogoCriado kDialogos[];
    // The lists of the sales conditions (abas/condicoes.cpp).
    struct TMembroCondicao;
    static const TMembroCondicao kMembros[];
    static const int kNumMembros;
};

extern TF_Entidade2_Representante* F_Entidade2_Representante;
