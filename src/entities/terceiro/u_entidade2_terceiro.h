#pragma once
// TF_Entidade2_Terceiro: the third party role of the entity open on the detail screen: an outside
// driver or worker kept as a row of TAVRO_RH.FUNCIONARIO ('TR') per company, the first one edited.
// Its parts: data, lifecycle and saving (u_entidade2_terceiro.cpp), the controls, tabs and coded
// fields (campos.cpp), the new row's defaults and the checks before a post (regras.cpp), the
// company links (abas/empresas.cpp), the dependants (abas/dependentes.cpp), the references with
// their closing check (abas/referencias.cpp), and the portrait, signature and pictures
// (abas/arquivos.cpp). The columns it writes are the table of papeis/colunas_pessoal.

#include "entities/entidade/entidade.h"
#include "entities/terceiro/terceiro_aberto.h"
#include "entities/funcionario/funcionario_aberto.h"
#include "entities/kit/campo_codificado.h"
#include "entities/kit/lista.h"
#include "entities/papeis/dados_pessoal.h"

#include <QPointer>

class QBoxLayout;
class QLabel;
class QToolButton;
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;

namespace tavro::ui {
class TDBCheckBox;
class TDBCtrlGrid;
class TDBEdit;
class TDBImage;
class TImage;
class TDBGrid;
class TDBLookupComboBox;
class TDBText;
class TForm;
class TPageControl;
class TTabSheet;
}  // namespace tavro::ui

class TF_Entidade2_Terceiro : public tavro::entities::TDadosPessoal, public tavro::entities::funcionario::TTelaPessoal {
    Q_OBJECT
public:
    explicit TF_Entidade2_Terceiro(QWidget* owner = nullptr);
    ~TF_Entidade2_Terceiro() override;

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
    // The links reopened on the one of sequence cSeq, else on the last (the company dialog's refresh).
    void AtualizaGridEmpresa(int cSeq) override;
    // The dependants reopened on the one of id cSeq, else on the last (the dependant dialog's refresh).
    void AtualizaGridDependente(int cSeq) override;

private:
    // Reached from outside the class by the open screen's functions its dialogs call
    // (terceiro_aberto.h) and by the tests' accessor (kit/tela_papel.h).
    friend TDataSource* tavro::entities::terceiro::FonteReferencias();
    friend struct tavro::entities::TAcessoTeste<TF_Entidade2_Terceiro>;

    TQuery* Q_Historico = nullptr;
    TQuery* qryReferencias = nullptr;
    TDataSource* dsReferencias = nullptr;
    TQuery* qryFuncEmpresa = nullptr;
    // The dependants list's query (Dependentes.Query).
    TQuery* qryFuncDependente = nullptr;
    tavro::ui::TPageControl* PageControl3 = nullptr;
    tavro::ui::TTabSheet* TabSheet4 = nullptr;      // "Dados Pessoais"
    tavro::ui::TTabSheet* TabSheet3 = nullptr;      // "Documentos"
    tavro::ui::TTabSheet* TabSheet5 = nullptr;      // "Dependentes"
    tavro::ui::TTabSheet* tbReferencias = nullptr;  // "Referências"
    tavro::ui::TTabSheet* tabBloqueio = nullptr;    // "Histórico Bloqueio"
    tavro::ui::TDBEdit* dbeEmpresa = nullptr;
    QToolButton* sbPesquisaEmpresa = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    tavro::ui::TDBEdit* DBEdit28 = nullptr;             // PIS/PASEP
    tavro::ui::TDBText* dbtSituacaoBloqueio = nullptr;  // "Situação Atual"
    tavro::ui::TDBGrid* grdHistorico = nullptr;
    QToolButton* btnAdicionarReferencias = nullptr;
    QToolButton* btnAlterarReferencias = nullptr;
    QToolButton* btnExcluirReferencias = nullptr;
    tavro::ui::TDBGrid* grdEmpresas = nullptr;  // company links, "Dados Pessoais"
    tavro::ui::TDBGrid* DBGrid1 = nullptr;      // dependants
    QToolButton* SpeedButton21 = nullptr;       // "&Adiciona"
    QToolButton* SpeedButton23 = nullptr;       // "&Modifica"
    QToolButton* SpeedButton22 = nullptr;       // "&Exclui"
    virtual void PageControl3Change(QObject* sender);
    virtual void dbeEmpresaExit(QObject* sender);
    virtual void DBEdit28Exit(QObject* sender);
    // "Referências"
    virtual void btnAdicionarReferenciasClick(QObject* sender);
    virtual void btnAlterarReferenciasClick(QObject* sender);
    virtual void btnExcluirReferenciasClick(QObject* sender);
    // Company links
    virtual void sbExcEmpresaClick(QObject* sender);
    // Portrait, signature and pictures (abas/arquivos.cpp)
    tavro::ui::TImage* imgFoto = nullptr;        // "Dados Pessoais"
    tavro::ui::TDBImage* DBImage1 = nullptr;     // the signature, "Dados Pessoais"
    tavro::ui::TTabSheet* TabSheet10 = nullptr;  // "Fotos"
    TQuery* Q_Arquivo = nullptr;
    tavro::ui::TDBCtrlGrid* ctrlFotos = nullptr;
    QToolButton* B_AdicionaArquivo = nullptr;
    QToolButton* B_ExcluiArquivo = nullptr;
    virtual void imgFotoDblClick(QObject* sender);
    virtual void DBImage1DblClick(QObject* sender);
    virtual void B_AdicionaArquivoClick(QObject* sender);
    virtual void B_ExcluiArquivoClick(QObject* sender);
    virtual void TabSheet10Show();
    virtual void imgFotosDblClick(QObject* sender);
    // The smallest positive integer not among the numeric references taken (of every row).
    static int ProximaReferencia(const QList<int>& tomadas);
    TDataSource* dsTipoDeficiencia = nullptr;
    TDataSource* ds_Historico = nullptr;
    TUpdateSQL* updReferencias = nullptr;
    TDataSource* dsFuncEmpresa = nullptr;
    TQuery* qryExcFuncEmpresa = nullptr;
    // "Dependentes": the staff screens' dependants list (its query, source, grid and buttons also
    // under their own names: qryFuncDependente, dsFuncDependente, DBGrid1, SpeedButton21/23/22).
    tavro::entities::TBlocoLista<tavro::ui::TDBGrid> Dependentes;
    TDataSource* dsFuncDependente = nullptr;
    TQuery* qryExcFuncDependente = nullptr;
    tavro::ui::TTabSheet* TabSheet8 = nullptr;  // "Identificação"
    tavro::ui::TDBEdit* dbeReferenciaNumerica = nullptr;
    tavro::ui::TDBCheckBox* DBCheckBox56 = nullptr;  // "Possui Deficiência"
    tavro::ui::TDBLookupComboBox* cbTipoDeficiencia = nullptr;
    QLabel* lblTipoDeficiencia = nullptr;
    tavro::ui::TDBGrid* DBGrid3 = nullptr;  // references
    void AbreQuery(double idEntidade, double codigoRe, double codigoEmpresa);
    void AtualizaParametros();
    virtual void SpeedButton2Click(QObject* sender);
    virtual void DBCheckBox56Click(QObject* sender);
    virtual void CampoClick(const QString& botao);
    virtual void CampoExit(const QString& edit);
    // "Referências"
    virtual void qryReferenciasAfterInsert(TDataSet* dataSet);
    virtual void qryReferenciasBeforePost(TDataSet* dataSet);
    virtual void qryReferenciasAfterPost(TDataSet* dataSet);
    virtual void qryReferenciasAfterDelete(TDataSet* dataSet);
    // Company links
    virtual void sbAddEmpresaClick(QObject* sender);
    // "Dependentes"
    virtual void SpeedButton21Click(QObject* sender);
    virtual void SpeedButton23Click(QObject* sender);
    virtual void SpeedButton22Click(QObject* sender);
    // Portrait, signature and pictures (abas/arquivos.cpp)
    TUpdateSQL* Upd_Arquivo = nullptr;
    TDataSource* DS_Arquivo = nullptr;
    void CarregaFoto();
    virtual void Q_ArquivoAfterPost(TDataSet* dataSet);
    // The code of the shown row (0 without one).
    double CodigoFuncionario() const;
    void criaDados();
    void criaControles();
    void criaCamposCodificados();
    void criaReferencias(QWidget* aba);
    void criaEmpresas(QWidget* aba, QBoxLayout* onde);
    void criaDependentes(QWidget* aba);
    // Exclui of the links follows the selected link and the entity's activity.
    void HabilitaEmpresas();
    // Before a list's dialog: a row inserted when there is none, an edited row stored; false when
    // the store refused.
    bool GuardaLinha();
    // Reopens a list on the row whose chave is valor, else on its last row.
    static void ReabreEm(TQuery* lista, const char* chave, int valor);
    void criaArquivos();
    bool PodeFocar(QWidget* w) const;
    void HabilitaEmpresa(bool habilita);
    void MostraTipoDeficiencia(bool mostra);
    // The FPAS of the row's company into the row (soComParametros: only when the company has one).
    void CopiaFpas(bool soComParametros);
    void ReabreReferencias();
    // Runs the references dialog as a new or a changed reference.
    void OperaReferencia(bool novo);
    // The closing warnings of a vehicle owner without a personal or a commercial reference.
    void VerificaReferencias();
    // The detail screen's vehicle-owner query reopened for the entity; true when it has rows.
    static bool Proprietario();
    QPointer<tavro::ui::TForm> m_dialogoReferencias;
};

extern TF_Entidade2_Terceiro* F_Entidade2_Terceiro;
