// The third party screen's controls: the page control with its tabs in their order, the bound
// controls of "Dados Pessoais", "Documentos" and "Identificação" as one table of bindings, the radio
// groups, the deficiency list and the transport-block history.

#include "entities/terceiro/u_entidade2_terceiro.h"

#include "entities/componentes.h"
#include "entities/kit/ligacoes.h"
#include "entities/kit/lista.h"
#include "frame/u_tavro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/classname.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/forms.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

using entities::TLigacao;
using Tipo = entities::TTipoLigacao;

// Each row reads: group, control name, column, label and kind, then optionally the description's
// label and column, and the name of a lookup button. A row with a button but no description, such
// as DBEdit34, holds the two places with nullptr; a shorter row leaves the remaining members at
// their defaults. The group must be a key of grupos in criaControles. Edit and button names are
// repeated in kPesquisas, and some are fetched with findChild, so a name changes in all of those
// places together.
const TLigacao kLigacoes[] = {
    // "Dados Pessoais"
    {"pessoais", "dbeEmpresa", "CODIGO_EMPRESA", "Empresa", Tipo::Maiusculas, "lblRazaoSocialEmpresa", "RAZAO_SOCIAL_EMPRESA",
     "sbPesquisaEmpresa"},
    {"pessoais", "DBECodigoFuncao", "CODIGO_FUNCAO", "Função", Tipo::Maiusculas, "lblDescricaoFuncao", "DESCRICAO_FUNCAO",
     "sbPesquisaCodigoFuncao"},
    {"pessoais", "dbeReferenciaNumerica", "REFERENCIA_NUMERICA", "Referência Numérica", Tipo::Maiusculas},
    {"pessoais", "DBEdit33", "LOCAL_NASCIMENTO", "Local Nascimento", Tipo::Maiusculas},
    {"pessoais", "DBEdit34", "UF_NASCIMENTO", "U.F. Nascimento", Tipo::Maiusculas, nullptr, nullptr, "btnEstado"},
    {"pessoais", "DBEdit35", "CODIGO_NACIONALIDADE", "Nacionalidade", Tipo::Edit, "lblNacionalidade", "DESCRICAO_NACIONALIDADE",
     "btnNacionalidade"},
    {"pessoais", "DBEdit36", "NATURALIZADO", "Naturalizado", Tipo::Maiusculas},
    {"pessoais", "DBCheckBox55", "CASADO_BRASILEIRO", "Casado Brasileiro(a)", Tipo::Marca},
    {"pessoais", "DBDateEdit5", "DATA_CHEGADA", "Data Chegada", Tipo::Data},
    {"pessoais", "DBEdit43", "CODIGO_COR_RACA", "Raça", Tipo::Edit, "lblCorRaca", "DESCRICAO_COR_RACA", "btnRaca"},
    {"pessoais", "DBEdit37", "CODIGO_ESTADO_CIVIL", "Estado Civil", Tipo::Edit, "lblEstadoCivil", "DESCRICAO_ESTADO_CIVIL",
     "btnEstadoCivil"},
    {"pessoais", "DBEdit38", "NOME_CONJUGE", "Cônjuge", Tipo::Maiusculas},
    {"pessoais", "DBEdit39", "NOME_MAE", "Nome Mãe", Tipo::Maiusculas},
    {"pessoais", "DBEdit40", "CODIGO_NACIONALIDADE_MAE", "Nacionalidade Mãe", Tipo::Edit, "lblNacionalidadeMae",
     "DESCRICAO_NACIONALIDADE_MAE", "btnNacionalidadeMae"},
    {"pessoais", "DBEdit41", "NOME_PAI", "Nome Pai", Tipo::Maiusculas},
    {"pessoais", "DBEdit42", "CODIGO_NACIONALIDADE_PAI", "Nacionalidade Pai", Tipo::Edit, "lblNacionalidadePai",
     "DESCRICAO_NACIONALIDADE_PAI", "btnNacionalidadePai"},
    {"pessoais", "DBCheckBox56", "DEFICIENTE_FISICO", "Possui Deficiência", Tipo::Marca},
    {"pessoais", "cbGrupoSanguineo", "GRUPO_SANGUINEO", "Grupo Sanguíneo", Tipo::Lista},
    // "Documentos"
    {"rg", "dbtRG", "RG_INSCRICAO", "Número", Tipo::Texto},
    {"rg", "dbeOrgaoEmissor", "ORGAO_EMISSOR_RG", "Órgão Emissor", Tipo::Maiusculas},
    {"rg", "DBDateEdit1", "DATA_EMISSAO_RG", "Data Emissão", Tipo::Data},
    {"rg", "DBEdit18", "UF_EMISSAO_RG", "U.F.", Tipo::Maiusculas, nullptr, nullptr, "btnEstadoRG"},
    {"carteira", "DBEdit19", "NUMERO_CARTEIRA_TRABALHO", "Número", Tipo::Edit},
    {"carteira", "DBEdit21", "SERIE_CARTEIRA_TRABALHO", "Série", Tipo::Edit},
    {"carteira", "DBDateEdit6", "DATA_EMISSAO_CARTEIRA", "Data Emissão", Tipo::Data},
    {"carteira", "DBEdit20", "UF_EMISSAO_CARTEIRA", "U.F.", Tipo::Maiusculas, nullptr, nullptr, "btnEstadoCarteira"},
    {"eleitor", "DBEdit22", "TITULO_ELEITOR", "Título", Tipo::Edit},
    {"eleitor", "DBEdit23", "ZONA_TITULO_ELEITOR", "Zona", Tipo::Edit},
    {"eleitor", "DBEdit24", "SECAO_TITULO_ELEITOR", "Seção", Tipo::Edit},
    {"reservista", "DBEdit25", "NUMERO_CARTEIRA_RESERVISTA", "Número", Tipo::Edit},
    {"reservista", "DBEdit26", "CATEGORIA_RESERVISTA", "Categoria", Tipo::Edit},
    {"cnh", "dbeCNH", "CNH", "CNH", Tipo::Edit},
    {"cnh", "DBDateEdit2", "DATA_VALIDADE_CNH", "Validade", Tipo::Data},
    {"fgts", "DBEdit45", "CODIGO_BANCO_FGTS", "Banco", Tipo::Edit, "lblBancoFgts", "NOME_BANCO_FGTS", "b_bancofgts"},
    {"fgts", "DBEdit48", "CODIGO_AGENCIA_FGTS", "Agência", Tipo::Edit},
    {"fgts", "DBEdit49", "DIGITO_AGENCIA_FGTS", "Dígito", Tipo::Edit},
    {"fgts", "DBEdit50", "CONTA_FGTS", "Conta", Tipo::Edit},
    {"fgts", "DBEdit51", "DIGITO_CONTA_FGTS", "Dígito", Tipo::Edit},
    {"seguro", "edtSeguradora", "ID_SEGURADORA", "Seguradora", Tipo::Edit, "lblSeguradora", "NOME_SEGURADORA", "btnSeguradora"},
    {"seguro", "dbeCodigoSeguro", "CODIGO_SEGURO", "Código Seguro", Tipo::Edit},
    {"seguro", "DBDateEdit3", "DATA_VIGENCIA_SEGURO", "Vigência", Tipo::Data},
    {"pis", "DBEdit28", "NUMERO_PIS", "Pis/Pasep", Tipo::Maiusculas},
    // "Identificação"
    {"identificacao", "DBEdit7", "CODIGO_GRAU_INSTRUCAO", "Grau Instrução", Tipo::Edit, "lblGrauInstrucao",
     "DESCRICAO_GRAU_INSTRUCAO", "btnGrauInstrucao"},
    {"identificacao", "DBEdit8", "ID_TIPO_PAGAMENTO", "Tipo Pagamento", Tipo::Edit, "lblTipoPagamento",
     "DESCRICAO_TIPO_PAGAMENTO", "btnTipoPagamento"},
    {"identificacao", "DBEdit9", "CODIGO_BANCO", "Banco", Tipo::Edit, "lblBanco", "NOME_BANCO", "btnBanco"},
    {"identificacao", "DBEdit10", "CODIGO_AGENCIA", "Agência", Tipo::Edit},
    {"identificacao", "DBEdit11", "DIGITO_AGENCIA", "Dígito", Tipo::Edit},
    {"identificacao", "DBEdit16", "CONTA_BANCARIA", "Conta Corrente", Tipo::Edit},
    {"identificacao", "DBEdit17", "DIGITO_CONTA_BANCARIA", "Dígito", Tipo::Edit},
    {"identificacao", "DBEdit12", "CODIGO_VINCULO_EMPREGATICIO", "Vínculo", Tipo::Edit, "lblVinculo",
     "DESCRICAO_VINCULO_EMPREGATICIO", "btnVinculo"},
    {"identificacao", "DBEdit47", "ID_CATEGORIA_TRABALHADOR", "Categoria Trabalhador", Tipo::Edit, "lblCategoria",
     "DESCRICAO_CATEGORIA", "btnCategoria"},
};

}  // namespace

// The steps depend on each other: the tabs come first because they are the parents of everything
// else, then the empty forms, then LigaGrupos, which fills the forms from the table, and only then
// the findChild calls that store the new controls in members and attach their handlers.
void TF_Entidade2_Terceiro::criaControles()
{
    PageControl3 = new TPageControl(this);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    // Each entry pairs the address of a member with the object name and caption of its tab, so
    // that CriaAbas can fill the member. The name "TabSheet4" is used again by the company
    // refusals in qryFuncionarioBeforePost, which turn to that tab.
    const entities::TAba abas[] = {
        {&TabSheet4, "TabSheet4", "Dados Pessoais"},
        {&TabSheet3, "TabSheet3", "Documentos"},
        {&TabSheet8, "TabSheet8", "Identificação"},
        {&TabSheet5, "TabSheet5", "Dependentes"},
        {&TabSheet10, "TabSheet10", "Fotos"},
        {&tbReferencias, "tbReferencias", "Referências"},
        {&tabBloqueio, "tabBloqueio", "Histórico Bloqueio"},
    };
    // This has to run before any layout is made, since the lines below use the TabSheet members as
    // parents.
    CriaAbas(PageControl3, abas, true);
    FormLayout->addWidget(PageControl3, 1);
    // Assigned only after the tabs exist, so a page change raised while they are being added does
    // not reach PageControl3Change.
    PageControl3->OnChange = [this](QObject* s) { PageControl3Change(s); };

    // "Dados Pessoais"
    auto* pessoais = new QHBoxLayout(TabSheet4);
    // The left column has stretch 1 and takes the spare width; the right column is added without
    // stretch and keeps to the width its groups need.
    auto* esquerda = new QVBoxLayout;
    pessoais->addLayout(esquerda, 1);
    // The form sits on a widget of its own inside the left column. That widget is reached again
    // through parentWidget() when the deficiency list is added below.
    auto* pessoaisForm = entities::Formulario(new QWidget(TabSheet4), esquerda);
    auto* direita = new QVBoxLayout;
    pessoais->addLayout(direita);
    // Captions and stored values pair by position: "Ativo" stands for "A" and "Desligado" for "D".
    // The two lists must keep the same length and order. A new row starts with "A" from
    // qryFuncionarioAfterInsert, so it opens on "Ativo".
    direita->addWidget(entities::CriaGrupo(TabSheet4, dsFuncionario, "dbrgSituacao", "Situação", "SITUACAO",
                                           {QStringLiteral("Ativo"), QStringLiteral("Desligado")},
                                           {QStringLiteral("A"), QStringLiteral("D")}));
    // Paired by position as above: "Feminino" is stored as "F" and "Masculino" as "M".
    direita->addWidget(entities::CriaGrupo(TabSheet4, dsFuncionario, "dbrgSexo", "Sexo", "SEXO",
                                           {QStringLiteral("Feminino"), QStringLiteral("Masculino")},
                                           {QStringLiteral("F"), QStringLiteral("M")}));
    // The right column is handed over after the two radio groups were added to it, so what
    // criaEmpresas appends comes below them.
    criaEmpresas(TabSheet4, direita);
    // This button is not in kLigacoes. It is made here because LigaGrupos takes it as an argument
    // together with the name of the edit it belongs to, dbeReferenciaNumerica.
    SpeedButton2 = entities::NovoBotao(TabSheet4, "SpeedButton2", QStringLiteral("+"),
                                       QStringLiteral("Gerar próximo código  Referência Numérica"));
    // The checked flag of the signal is dropped and the button itself is passed as the sender,
    // which is the form the handlers of this screen expect.
    ui::on(SpeedButton2, &QToolButton::clicked, this, [this](bool) { SpeedButton2Click(SpeedButton2); });

    // "Documentos"
    auto* documentos = new QHBoxLayout(TabSheet3);
    // Both columns get stretch 1, so they share the width equally.
    auto* docEsquerda = new QVBoxLayout;
    auto* docDireita = new QVBoxLayout;
    documentos->addLayout(docEsquerda, 1);
    documentos->addLayout(docDireita, 1);
    // Each box returns its form layout, which is kept in a local variable until the map below ties
    // it to the group name used in kLigacoes.
    auto* rg = entities::FormularioCaixa(TabSheet3, "Carteira de Identidade", docEsquerda);
    auto* carteira = entities::FormularioCaixa(TabSheet3, "Carteira de Trabalho", docEsquerda);
    auto* eleitor = entities::FormularioCaixa(TabSheet3, "Título de Eleitor", docEsquerda);
    auto* reservista = entities::FormularioCaixa(TabSheet3, "Carteira de Reservista", docEsquerda);
    auto* cnh = entities::FormularioCaixa(TabSheet3, "Carteira de Habilitação", docDireita);
    auto* fgts = entities::FormularioCaixa(TabSheet3, "FGTS", docDireita);
    auto* seguro = entities::FormularioCaixa(TabSheet3, "Seguro", docDireita);
    // The PIS number gets a plain form without a titled box, at the end of the right column.
    auto* pis = entities::Formulario(new QWidget(TabSheet3), docDireita);
    // The stretches are added after the last box of each column, so spare height collects at the
    // bottom and the boxes stay together at the top.
    docEsquerda->addStretch(1);
    docDireita->addStretch(1);

    // "Identificação"
    auto* ident = new QVBoxLayout(TabSheet8);
    auto* identificacao = entities::Formulario(new QWidget(TabSheet8), ident);
    // The values pair with the captions by position: "C" for Conta Corrente, "P" for Conta
    // Poupança and "S" for Conta Salário. The group is added after the form, so it appears below
    // the bank fields.
    ident->addWidget(
        entities::CriaGrupo(TabSheet8, dsFuncionario, "dbrgTipoConta", "Tipo Conta", "TIPO_CONTA",
                            {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança"), QStringLiteral("Conta Salário")},
                            {QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("S")}));
    ident->addStretch(1);

    // Ties the group names of kLigacoes to the forms made above. The keys must match the table's
    // first column letter for letter; a new group in the table needs both a form and an entry
    // here.
    const QHash<QString, QFormLayout*> grupos = {
        {QStringLiteral("pessoais"), pessoaisForm},
        {QStringLiteral("rg"), rg},
        {QStringLiteral("carteira"), carteira},
        {QStringLiteral("eleitor"), eleitor},
        {QStringLiteral("reservista"), reservista},
        {QStringLiteral("cnh"), cnh},
        {QStringLiteral("fgts"), fgts},
        {QStringLiteral("seguro"), seguro},
        {QStringLiteral("pis"), pis},
        {QStringLiteral("identificacao"), identificacao},
    };
    // From here on the controls of the table exist. The findChild calls below rely on that and use
    // their results at once, so this line cannot move after them.
    entities::LigaGrupos(grupos, kLigacoes, dsFuncionario, "dbeReferenciaNumerica", SpeedButton2);
    // The deficiency list is built by hand because it needs a second data source for its choices,
    // which a kLigacoes row has no place for. As it is added after LigaGrupos, its row comes below
    // the table's rows in the form.
    cbTipoDeficiencia = new TDBLookupComboBox(pessoaisForm->parentWidget());
    cbTipoDeficiencia->setObjectName(QStringLiteral("cbTipoDeficiencia"));
    cbTipoDeficiencia->SetDataSource(dsFuncionario);
    // Two columns share the name TIPO_DEFICIENCIA: this one belongs to the third party row and
    // receives the choice, while the key field set below belongs to the list's rows. The user sees
    // DESCRICAO and the row stores the key.
    cbTipoDeficiencia->SetDataField(QStringLiteral("TIPO_DEFICIENCIA"));
    cbTipoDeficiencia->SetListSource(dsTipoDeficiencia);
    cbTipoDeficiencia->SetKeyField(QStringLiteral("TIPO_DEFICIENCIA"));
    cbTipoDeficiencia->SetListField(QStringLiteral("DESCRICAO"));
    // The label is made explicitly and kept in a member, so that it can be reached together with
    // its combo box; addRow with a plain text would create a label nobody holds.
    lblTipoDeficiencia = new QLabel(QStringLiteral("Tipo Deficiência"), pessoaisForm->parentWidget());
    pessoaisForm->addRow(lblTipoDeficiencia, cbTipoDeficiencia);
    // The blank first entry lets the user leave the blood group empty. The call depends on the
    // table keeping cbGrupoSanguineo as a Tipo::Lista row, since that kind is what yields the
    // combo box looked up here.
    findChild<TDBComboBox*>(QStringLiteral("cbGrupoSanguineo"))
        ->SetItems({QString(), QStringLiteral("A"), QStringLiteral("A-"), QStringLiteral("A+"), QStringLiteral("AB"),
                    QStringLiteral("AB-"), QStringLiteral("AB+"), QStringLiteral("B"), QStringLiteral("B-"), QStringLiteral("B+"),
                    QStringLiteral("O"), QStringLiteral("O-"), QStringLiteral("O+")});
    // Only the controls that other code of the screen uses get a member; they are fetched by the
    // object names given in kLigacoes, and the type asked for must fit the row's kind.
    dbeEmpresa = findChild<TDBEdit*>(QStringLiteral("dbeEmpresa"));
    sbPesquisaEmpresa = findChild<QToolButton*>(QStringLiteral("sbPesquisaEmpresa"));
    dbeReferenciaNumerica = findChild<TDBEdit*>(QStringLiteral("dbeReferenciaNumerica"));
    // Limits what can be typed to six characters, so the largest number entered by hand is 999999.
    dbeReferenciaNumerica->setMaxLength(6);
    DBEdit28 = findChild<TDBEdit*>(QStringLiteral("DBEdit28"));
    DBCheckBox56 = findChild<TDBCheckBox*>(QStringLiteral("DBCheckBox56"));
    // Names the company edit as the field where the tab order starts; it must be set after
    // findChild has filled dbeEmpresa.
    FirstTabField = dbeEmpresa;
    // Checks the number as soon as the user leaves the edit. qryFuncionarioBeforePost repeats the
    // check, because a post need not be preceded by this exit.
    DBEdit28->OnExit = [this](QObject* s) { DBEdit28Exit(s); };
    // Uses clicked and not a state change, so the handler runs when the user works the box and not
    // when moving to another row changes its state.
    ui::on(DBCheckBox56, &QCheckBox::clicked, this, [this](bool) { DBCheckBox56Click(DBCheckBox56); });

    // Fills the "Dependentes" tab, which needs TabSheet5 from CriaAbas.
    criaDependentes(TabSheet5);
    // "Referências"
    criaReferencias(tbReferencias);
    // Portrait, signature and "Fotos"
    criaArquivos();

    // "Histórico Bloqueio"
    auto* bloqueio = new QVBoxLayout(tabBloqueio);
    auto* atual = entities::Formulario(new QWidget(tabBloqueio), bloqueio);
    // The current situation is read from the third party row itself, while the grid below reads
    // ds_Historico, so the two are refreshed by different datasets.
    dbtSituacaoBloqueio = new TDBText(tabBloqueio);
    dbtSituacaoBloqueio->setObjectName(QStringLiteral("dbtSituacaoBloqueio"));
    dbtSituacaoBloqueio->SetDataSource(dsFuncionario);
    dbtSituacaoBloqueio->SetDataField(QStringLiteral("DESCRICAO_BLOQUEIO"));
    atual->addRow(QStringLiteral("Situação Atual"), dbtSituacaoBloqueio);
    // Each pair is a column of the history dataset and the heading shown for it, in the order of
    // display.
    grdHistorico = entities::CriaGrade(tabBloqueio, "grdHistorico", ds_Historico,
                                       {{"ID_HISTORICO_BLOQUEIO_TRANSP", "Chave Histórico"},
                                        {"DATA_HISTORICO_BLOQUEIO", "Data Histórico"},
                                        {"DATA_CRIACAO", "Data Criação"},
                                        {"USUARIO_CRIACAO", "Usuário Criação"},
                                        {"DESCRICAO_SITUACAO", "Situação"},
                                        {"MOTIVO", "Motivo"}},
                                       120);
    // Clears only the style sheet set on the grid itself; one set on a parent or on the
    // application still applies.
    grdHistorico->setStyleSheet(QString());
    // With stretch 1 the grid takes the height that the line with the current situation leaves
    // over.
    bloqueio->addWidget(grdHistorico, 1);
}
