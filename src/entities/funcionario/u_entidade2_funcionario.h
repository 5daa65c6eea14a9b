#pragma once
// TF_Entidade2_Funcionario: the employee role of the entity open on the detail screen: one row of
// TAVRO_RH.FUNCIONARIO ('PR') per company and employment, the current one editable, the finished
// ones read-only; the row doubles as the permission profile of the database user it names. Its
// parts: data, lifecycle and saving (u_entidade2_funcionario.cpp), the controls and the tabs
// (campos.cpp), the coded fields (campos_codificados.cpp), the new row's defaults, the exits and
// the checks before a post (regras.cpp), the permission tab (abas/permissoes.cpp), the permitted
// cost objects (abas/objetos_custo.cpp), the lists under the row (abas/empresas.cpp,
// abas/subordinados.cpp, abas/dependentes.cpp) and the portrait, signature and digital files
// (abas/arquivos.cpp). The columns it writes are the table of papeis/colunas_pessoal.

#include "entities/entidade/entidade.h"
#include "entities/papeis/dados_pessoal.h"
#include "entities/funcionario/funcionario_aberto.h"
#include "entities/kit/campo_codificado.h"
#include "entities/kit/lista.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <QHash>

#include <functional>
#include <utility>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;

namespace tavro::ui {
class TDBCheckBox;
class TDBEdit;
class TNumEdit;
class TDBGrid;
class TDBRadioGroup;
class TDBText;
class TDBImage;
class TImage;
class TColumn;
class TPageControl;
class TTabSheet;
}  // namespace tavro::ui

// The experience contract of an admission (abas/experiencia.cpp): a first period from the admission
// date and an extension right after it, never more than 90 days in all.
namespace tavro::entities {

struct TExperiencia {
    QDate admissao;            // invalid: the zero date (30/12/1899)
    QVariant primeiroPeriodo;  // days; Null or empty: nothing is computed
    QVariant prorrogacao;      // days; Null: what the first period leaves of the 90
    QDate inicio;
    QDate final;
    QDate inicioProrrogacao;  // invalid: none
    QDate finalProrrogacao;
};

// The first period's dates from the admission, the extension's default, then the extension.
void CalculaExperiencia(TExperiencia& e);
// The extension alone, after the first period's end: cut to the 90 days; none when 0 or less.
void CalculaProrrogacao(TExperiencia& e);

}  // namespace tavro::entities

class TF_Entidade2_Funcionario : public tavro::entities::TDadosPessoal, public tavro::entities::funcionario::TTelaPessoal {
    Q_OBJECT
public:
    explicit TF_Entidade2_Funcionario(QWidget* owner = nullptr);
    ~TF_Entidade2_Funcionario() override;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, tavro::ui::TCloseAction& action) override;
    void FormDestroy(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    void dsFuncionarioDataChange() override;
    void qryFuncionarioAfterInsert(TDataSet* dataSet) override;
    void qryFuncionarioBeforePost(TDataSet* dataSet) override;
    // The lists (abas/empresas.cpp, abas/subordinados.cpp, abas/dependentes.cpp): reopened on the
    // row of the key given, else on the last.
    void AtualizaGridEmpresa(int seq) override;
    void AtualizaGridDependente(int id) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reached from outside the class by the open screen's functions its dialogs call
    // (funcionario_aberto.h) and by the tests' accessor (kit/tela_papel.h).
    friend void tavro::entities::funcionario::AtualizaSubordinados(int seq);
    friend void tavro::entities::funcionario::AbreFuncionario(QWidget* dono, double codigoRe, double codigoEmpresa, bool edita);
    friend struct tavro::entities::TAcessoTeste<TF_Entidade2_Funcionario>;

    TQuery* qryFuncObjCusto = nullptr;
    tavro::ui::TPageControl* PageControl1 = nullptr;
    tavro::ui::TTabSheet* tsGeral = nullptr;
    tavro::ui::TTabSheet* tsDocumentos = nullptr;
    tavro::ui::TTabSheet* tsEmpresas = nullptr;
    tavro::ui::TTabSheet* tsSubordinados = nullptr;
    tavro::ui::TTabSheet* tsObjetosCusto = nullptr;
    tavro::ui::TTabSheet* tsPermissoes = nullptr;
    tavro::ui::TTabSheet* tsFolhaPagamento = nullptr;
    tavro::ui::TPageControl* PageControl2 = nullptr;  // the permission sub-tabs
    tavro::ui::TPageControl* PageControl3 = nullptr;  // the payroll sub-tabs
    tavro::ui::TTabSheet* TabSheet8 = nullptr;        // "Identificação"
    tavro::ui::TTabSheet* TabSheet2 = nullptr;        // "Admissão"
    tavro::ui::TTabSheet* TabSheet6 = nullptr;        // "Cálculo"
    tavro::ui::TNumEdit* edtFuncionario = nullptr;    // the copy panel: the origin employee
    QLabel* lblFuncionario = nullptr;
    QToolButton* btnExecutarCopia = nullptr;
    TQuery* Q_RegistroDemissoes = nullptr;  // the entity's other finished employments
    QToolButton* SpeedButton1 = nullptr;    // "Exibir Detalhes"
    QToolButton* sbReadimitirFuncionario = nullptr;
    QToolButton* B_Retornar = nullptr;  // "&Retornar ao funcionário principal"
    // The lists under the row: "Empresas Permitidas" (qryFuncEmpresa), "Subordinados"
    // (qryFuncSubordinado) and "Dependentes" (qryFuncDependente, grid DBGrid1), with their deletes.
    tavro::entities::TBlocoLista<tavro::ui::TDBGrid> Empresas;
    tavro::entities::TBlocoLista<tavro::ui::TDBGrid> Subordinados;
    tavro::entities::TBlocoLista<tavro::ui::TDBGrid> Dependentes;
    // "Geral"
    tavro::ui::TDBEdit* dbeEmpresa = nullptr;
    QToolButton* sbPesquisaEmpresa = nullptr;
    tavro::ui::TDBEdit* dbeObjCusto = nullptr;
    tavro::ui::TDBEdit* DBEdit2 = nullptr;  // the ledger account
    tavro::ui::TDBEdit* dbeUserName = nullptr;
    QToolButton* sbPesquisaUserName = nullptr;
    // "Documentos"
    tavro::ui::TDBEdit* dbePisPasep = nullptr;
    // "Objetos de Custo"
    tavro::ui::TDBGrid* cxGrid1 = nullptr;
    QLineEdit* edtFiltroObjCusto = nullptr;  // the grid's filter: rows whose text holds it
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    // "Permissões": the boxes not bound to a column and the mode groups of the rules
    QCheckBox* CheckBox1 = nullptr;      // "Pagamento Orçamento"
    QWidget* pnlFormaEntrada = nullptr;  // "Forma de Entrada"
    tavro::ui::TDBRadioGroup* rgAprovacaoPedidoAgri = nullptr;
    tavro::ui::TDBRadioGroup* rgAprovacaoPedido = nullptr;
    // A permission box or group by its column; nullptr when the table has none.
    QWidget* ControlePermissao(const QString& coluna) const;
    // The label "Modo"/"Alterar Comissão" shown with a mode group.
    QLabel* RotuloModo(const QString& coluna) const;
    void AbreQuery(double idEntidade, double codigoRe, double codigoEmpresa);
    virtual void PageControl1Change(QObject* sender);
    virtual void dbeEmpresaExit(QObject* sender);
    virtual void dbePisPasepExit(QObject* sender);
    virtual void dbeUserNameExit(QObject* sender);
    // The coded fields' exits (the table of campos_codificados.cpp).
    virtual void CampoExit(const QString& edit);
    // "Folha Pagamento" (abas/folha.cpp)
    virtual void DateEdit1Enter(QObject* sender);
    virtual void DateEdit1Exit(QObject* sender);
    virtual void DBEdit54Exit(QObject* sender);
    virtual void edtFuncionarioExit(QObject* sender);
    virtual void btnExecutarCopiaClick(QObject* sender);
    // Portrait, signature and digital files (abas/arquivos.cpp)
    tavro::ui::TImage* Foto = nullptr;        // "Documentos"
    tavro::ui::TDBImage* DBImage1 = nullptr;  // the signature, "Geral"
    tavro::ui::TTabSheet* TabSheetArquivosDigitais = nullptr;
    TQuery* Q_Arquivo = nullptr;
    tavro::ui::TDBGrid* DBGrid2 = nullptr;
    QToolButton* B_AdicionaArquivo = nullptr;
    QToolButton* B_ExcluiArquivo = nullptr;
    virtual void FotoDblClick(QObject* sender);
    virtual void DBImage1DblClick(QObject* sender);
    virtual void B_AdicionaArquivoClick(QObject* sender);
    virtual void B_ExcluiArquivoClick(QObject* sender);
    virtual void TabSheetArquivosDigitaisShow();
    virtual void DBGrid2CellClick(tavro::ui::TColumn* column);
    void AtualizaGridSubordinados(int seq);
    // The user may see "Permissões" and change the database user (TAVRO_ADMIN or "TAVRO").
    bool Administrador() const { return m_administrador; }
    TQuery* qryParametroFolha = nullptr;
    TQuery* Q_PermiteAlterarRomaneioIntegrado = nullptr;
    TDataSource* dsFuncObjCusto = nullptr;
    tavro::ui::TTabSheet* tsManutencao = nullptr;
    tavro::ui::TTabSheet* TabSheet7 = nullptr;  // "Demissão"
    QToolButton* btnFuncionario = nullptr;
    TDataSource* dsRegistroDemissoes = nullptr;
    tavro::ui::TDBGrid* grdRegistroDemissoes = nullptr;
    TQuery* Q_Readimitir_funcionario = nullptr;
    TUpdateSQL* UpdateSQL1 = nullptr;
    // The lists' deletes.
    TQuery* qryExcFuncEmpresa = nullptr;
    TQuery* qryExcFuncSubordinado = nullptr;
    TQuery* qryExcFuncDependente = nullptr;
    // "Geral"
    tavro::ui::TDBEdit* dbeReferenciaNumerica = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    // "Folha Pagamento"
    tavro::ui::TDBEdit* dbeCodigoRE = nullptr;
    void AtualizaParametros();
    void AtualizaComponente(bool ativa);
    virtual void PageControl1Changing(QObject* sender, bool& allowChange);
    virtual void qryFuncionarioAfterOpen(TDataSet* dataSet);
    virtual void SpeedButton2Click(QObject* sender);
    // The coded fields' buttons (the table of campos_codificados.cpp).
    virtual void CampoClick(const QString& botao);
    // "Permissões"
    virtual void tsPermissoesShow();  // each time the permissions tab is shown
    virtual void PermissaoClick(const QString& coluna);
    virtual void CheckBox1Click(QObject* sender);
    virtual void dbCbVisuTodosPedidosClick(QObject* sender);
    // "Objetos de Custo"
    // The check of one row changed to valor ("1" or "0"); a raise keeps the row as it was.
    virtual void cxGrid1DBTableView1PERMITIDOPropertiesEditValueChanged(const QVariant& valor);
    virtual void b_SelecionarTodosClick(QObject* sender);
    virtual void b_DesmarcarTodosClick(QObject* sender);
    virtual void b_InverterSelecaoClick(QObject* sender);
    virtual void edtFiltroObjCustoChange();
    // "Folha Pagamento" (abas/folha.cpp)
    virtual void FolhaPagamentoShow();  // the tab entered: "Identificação" and the company's FPAS
    virtual void TabSheet8Show();
    virtual void TabSheet2Show();
    virtual void TabSheet6Show();
    virtual void DBCheckBox53Click(QObject* sender);
    virtual void cxDBComboBox2Exit(QObject* sender);
    virtual void btnFuncionarioClick(QObject* sender);
    // "Demissão" (abas/demissao.cpp)
    virtual void Q_RegistroDemissoesAfterOpen(TDataSet* dataSet);
    virtual void SpeedButton1Click(QObject* sender);  // "Exibir Detalhes"
    virtual void B_RetornarClick(QObject* sender);
    virtual void sbReadimitirFuncionarioClick(QObject* sender);
    virtual void Q_Readimitir_funcionarioBeforePost(TDataSet* dataSet);
    // Portrait, signature and digital files (abas/arquivos.cpp)
    TUpdateSQL* Upd_Arquivo = nullptr;
    TDataSource* DS_Arquivo = nullptr;
    void CarregaFoto();
    virtual void Q_ArquivoAfterPost(TDataSet* dataSet);
    // The lists (abas/empresas.cpp, abas/subordinados.cpp, abas/dependentes.cpp)
    virtual void sbAddEmpresaClick(QObject* sender);
    virtual void sbExcEmpresaClick(QObject* sender);
    virtual void dsFuncEmpresaDataChange();
    virtual void sbAddSubordinadoClick(QObject* sender);
    virtual void sbExcSubordinadoClick(QObject* sender);
    virtual void dsFuncSubordinadoDataChange();
    virtual void SpeedButton21Click(QObject* sender);  // dependants: "&Adiciona"
    virtual void SpeedButton23Click(QObject* sender);  // "&Modifica"
    virtual void SpeedButton22Click(QObject* sender);  // "&Exclui"
    virtual void DBGrid1DblClick(QObject* sender);
    // A past employment is shown ("Exibir Detalhes") until the return.
    bool Retornando() const;
    // The employee code the permission rows of the shown row refer to.
    double CodigoFuncionario() const;
    // The shown row is a finished employment.
    bool Demitido() const;
    void criaDados();
    void criaControles();
    void criaCamposCodificados();
    void criaPermissoes(QWidget* pagina);
    void criaObjetosCusto(QWidget* pagina);
    void criaFolha();
    void criaDemissao(QWidget* pagina, QVBoxLayout* layout);
    void criaArquivos();
    void AbreRegistroDemissoes();
    // The lists (abas/empresas.cpp ...).
    void criaEmpresas(QWidget* pagina);
    void criaSubordinados(QWidget* pagina);
    void criaDependentes(QWidget* pagina);
    void AbreListas();
    // The pop-up menu keys of a list (Ins, Alt+Enter, Ctrl+Del); a list of two has no Modifica.
    static void TeclasLista(tavro::entities::TBlocoLista<tavro::ui::TDBGrid>& lista, const char* menu, bool comModifica);
    // The buttons of the lists: the lists of a current employment of an active entity are edited.
    void HabilitaListas();
    // An add or change: the button enabled, a row (a new one when none), the company when asked
    // for, the edited row stored. False: nothing to open.
    bool PreparaLista(QToolButton* botao, bool exigeEmpresa);
    // The delete of the list's current row by its keys, after the question naming the row's texto;
    // the list reopened in every case.
    void ExcluiLinha(tavro::entities::TBlocoLista<tavro::ui::TDBGrid>& lista, TQuery* exclusao, const char* texto,
                     std::initializer_list<const char*> chaves);
    // The row put in edit when it is shown; false without a row.
    bool EditaLinha();
    // The FPAS right, the contractual-salary lock and the insalubrity percentage's line.
    void EstadosFolha();
    // The experience contract from the row's admission (soProrrogacao: the extension alone).
    void CalculaContrato(bool soProrrogacao);
    bool PodeFocar(QWidget* w) const;
    double EmpresaDaLinha() const;
    void ReabreParametroFolha();
    void RegraAtividade(bool ativa, bool grava);
    // The database user's edit and button read-only for a user who is no administrator.
    void TravaUsuario();
    // The window colour (editable) or the menu colour (not).
    static void CorDeFundo(QWidget* w, bool ativa);
    // Permission rules (abas/permissoes.cpp).
    enum class TDesmarca { Nunca, SemMestre, Sempre };
    void RegraDependente(const char* mestre, const char* dependente, TDesmarca desmarca);
    void RegrasPainel();
    void RegraLimiteCredito();
    void RegraPrecoVenda();
    void MostraModos(bool selecionaModos);
    void LegendaRomaneio();
    // Cost objects (abas/objetos_custo.cpp).
    void AbreObjetosCusto();
    void RemovePermissao(double objeto, double funcionario);
    void AdicionaPermissao(double objeto, double funcionario);
    void GaranteFuncionarioGravado();
    void PercorreObjetos(const std::function<bool(int permitido)>& muda, bool inverte);
    // The database-user exit: an account of that name holding TAVRO_USER, else refused.
    void VerificaUsuario();
    // The enabled states of the dependent permission boxes, without writes.
    void EstadosDependentes();
    // The company's next RE number (all companies' when empresa is invalid).
    double ProximoRe(const QVariant& empresa) const;
    // The RE number of a new row by the configured rule: 'E' its employee code, 'R' the next of the
    // company (ProximoRe), otherwise the next of TAVRO_RH.SQ_CODIGO_RE.
    double NumeroRe(double codigoFuncionario, const QVariant& empresa) const;
    // The company's FPAS code and description from its payroll parameters; Nulls when none.
    std::pair<QVariant, QVariant> FpasDaEmpresa(const QVariant& empresa) const;
    QHash<QString, QWidget*> m_permissoes;  // the permission controls by column
    QHash<QString, QLabel*> m_rotulos;      // the labels of the mode groups by column
    bool m_administrador = false;
    bool m_mostrando = false;
    QDateTime oldDataAdmissao;
    double m_codigoReadmissao = 0;  // the new employee code between the click and the post
};

extern TF_Entidade2_Funcionario* F_Entidade2_Funcionario;
