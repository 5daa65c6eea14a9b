// The employee screen's controls: the page control with its tabs in their order, the bound controls
// of "Geral", "Documentos", the payroll sub-tabs and "Manutenção Industrial" as one table of
// bindings, the radio groups, and the class names the enable rule tests.

#include "entities/funcionario/u_entidade2_funcionario.h"

#include "entities/componentes.h"
#include "entities/kit/ligacoes.h"
#include "platform/ui/application.h"
#include "platform/ui/classname.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

using entities::TLigacao;
using Tipo = entities::TTipoLigacao;

// Builds the employee screen from a table in which a row gives a layout group, a control name, a
// column, a caption and a control kind, plus, where needed, a description label with its column
// and a search button. criaControles first creates the tabs and their empty form layouts, then
// maps the group keys to those layouts and lets LigaGrupos bind the rows to dsFuncionario. Only
// after that can controls be looked up by name and stored in members for other methods. Assigning
// class names comes last, so that it covers the controls added by every earlier step.
const TLigacao kLigacoes[] = {
    // "Geral"
    {"geral", "dbeEmpresa", "CODIGO_EMPRESA", "Empresa", Tipo::Maiusculas, "lblRazaoSocialEmpresa", "RAZAO_SOCIAL_EMPRESA",
     "sbPesquisaEmpresa"},
    {"geral", "dbeObjCusto", "CODIGO_OBJETO_CUSTO", "Objeto Custo", Tipo::Maiusculas, "lblObjetoCusto", "DESCRICAO_OBJETO_CUSTO",
     "sbPesquisaObjCusto"},
    {"geral", "DBEdit2", "NUMERO_CONTA", "Conta Contábil", Tipo::Maiusculas, "lblDescricaoConta", "DESCRICAO_CONTA",
     "b_conta_contabil"},
    {"geral", "DBECodigoFuncao", "CODIGO_FUNCAO", "Função", Tipo::Maiusculas, "lblDescricaoFuncao", "DESCRICAO_FUNCAO",
     "sbPesquisaCodigoFuncao"},
    {"geral", "dbeUserName", "USERNAME", "Usuário", Tipo::Maiusculas, nullptr, nullptr, "sbPesquisaUserName"},
    {"geral", "dbeReferenciaNumerica", "REFERENCIA_NUMERICA", "Referência Numérica", Tipo::Maiusculas},
    // "Documentos"
    {"rg", "dbtRG", "RG_INSCRICAO", "Número", Tipo::Texto},
    {"rg", "dbeOrgaoEmissor", "ORGAO_EMISSOR_RG", "Órgão Emissor", Tipo::Maiusculas},
    {"rg", "DBDateEdit1", "DATA_EMISSAO_RG", "Data Emissão", Tipo::Data},
    {"rg", "DBEdit18", "UF_EMISSAO_RG", "U.F.", Tipo::Maiusculas, nullptr, nullptr, "btnEstadoRG"},
    {"cnh", "dbeCNH", "CNH", "CNH", Tipo::Edit},
    {"cnh", "DBDateEdit2", "DATA_VALIDADE_CNH", "Validade", Tipo::Data},
    {"seguro", "edtSeguradora", "ID_SEGURADORA", "Seguradora", Tipo::Edit, "lblSeguradora", "NOME_SEGURADORA", "btnSeguradora"},
    {"seguro", "dbeCodigoSeguro", "CODIGO_SEGURO", "Código Seguro", Tipo::Edit},
    {"seguro", "DBDateEdit3", "DATA_VIGENCIA_SEGURO", "Vigência", Tipo::Data},
    {"pis", "dbePisPasep", "NUMERO_PIS", "Pis/Pasep", Tipo::Maiusculas},
    // "Folha Pagamento": "Identificação"
    {"identificacao", "dbeCodigoRE", "CODIGO_RE", "Número Registro", Tipo::Edit},
    {"identificacao", "DBEdit1", "ID_TIPO_FOLHA", "Tipo Folha", Tipo::Edit, "lblTipoFolha", "DESCRICAO_TIPO_FOLHA",
     "btnTipoFolha"},
    {"identificacao", "DBEdit3", "ID_SINDICATO", "Sindicato", Tipo::Edit, "lblSindicato", "NOME_SINDICATO", "btnSindicato"},
    {"identificacao", "DBEdit4", "ID_TIPO_FUNCIONARIO", "Tipo", Tipo::Edit, "lblTipoFuncionario", "DESCRICAO_TIPO_FUNCIONARIO",
     "btnTipo"},
    {"identificacao", "DBEdit5", "ID_CARGO", "Cargo", Tipo::Edit, "lblCargo", "DESCRICAO_CARGO", "btnCargo"},
    {"identificacao", "dbtNumeroCbo", "NUMERO_CBO", "Número CBO", Tipo::Texto},
    {"identificacao", "DBEdit57", "CODIGO_FUNCAO", "Função", Tipo::Edit, "lblFuncaoFolha", "DESCRICAO_FUNCAO", "b_funcao"},
    {"identificacao", "DBCheckBox52", "ESTAGIARIO", "Estagiário", Tipo::Marca},
    {"identificacao", "DBEdit6", "ID_HORARIO_TRABALHO", "Horário", Tipo::Edit, "lblHorario", "DESCRICAO_HORARIO_TRABALHO",
     "btnHorario"},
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
    {"identificacao", "DBEdit13", "ID_JORNADA_TRABALHO", "Jornada", Tipo::Edit, "lblJornada", "DESCRICAO_JORNADA_TRABALHO",
     "btnJornada"},
    {"identificacao", "DBEdit14", "CODIGO_FPAS", "FPAS", Tipo::Edit, "lblFpas", "DESCRICAO_FPAS", "btnFPas"},
    {"identificacao", "DBEdit46", "CODIGO_OCORRENCIA_SEFIP", "Ocorrência SEFIP", Tipo::Edit, "lblSefip",
     "DESCRICAO_OCORRENCIA_SEFIP", "btnSEFIP"},
    {"identificacao", "DBEdit47", "ID_CATEGORIA_TRABALHADOR", "Categoria Trabalhador", Tipo::Edit, "lblCategoria",
     "DESCRICAO_CATEGORIA", "btnCategoria"},
    {"identificacao", "DBEdit44", "ID_PLANO_SAUDE", "Plano Saúde", Tipo::Edit, "lblPlanoSaude", "DESCRICAO_PLANO_SAUDE",
     "btnPlanoSaude"},
    {"identificacao", "dbtSalario", "SALARIO", "Salário", Tipo::Texto},
    // "Admissão"
    {"admissao", "DateEdit1", "DATA_ADMISSAO", "Data Admissão", Tipo::Data},
    {"admissao", "DBEdit15", "ID_CAGED_ADMISSAO", "Caged", Tipo::Edit, "lblCagedA", "DESCRICAO_CAGEDA", "btnCagedA"},
    {"admissao", "DBEdit53", "SALARIO_CONTRATUAL", "Salário Contratual", Tipo::Numero},
    {"experiencia", "cxDBComboBox2", "DIAS_PRIMEIRO_PERIODO", "Primeiro Período", Tipo::Lista},
    {"experiencia", "DBEdit54", "DIAS_PRORROGACAO", "Prorrogação", Tipo::Edit},
    {"experiencia", "dbtInicioExperiencia", "DATA_INICIO_EXPERIENCIA", "Início Experiência", Tipo::Texto},
    {"experiencia", "dbtFinalExperiencia", "DATA_FINAL_EXPERIENCIA", "Final Experiência", Tipo::Texto},
    {"experiencia", "dbtInicioProrrogacao", "DATA_INICIO_PRORROGACAO", "Início Prorrogação", Tipo::Texto},
    {"experiencia", "dbtFinalProrrogacao", "DATA_FINAL_PRORROGACAO", "Final Prorrogação", Tipo::Texto},
    {"admissao2", "DBCheckBox50", "APRENDIZ", "Aprendiz", Tipo::Marca},
    {"admissao2", "DBCheckBox51", "CONTRIBUICAO_SINDICAL_ADMISSAO", "Contribuiu Sindical Ano Admissão", Tipo::Marca},
    {"exame", "DBDateEdit4", "DATA_ULTIMO_EXAME", "Último Exame", Tipo::Data},
    // "Cálculo"
    {"calculo", "DBCheckBox39", "POSSUI_ADICIONAL_PERICULOSIDAD", "Possui Adicional Periculosidade", Tipo::Marca},
    {"calculo", "DBCheckBox53", "POSSUI_ADICIONAL_INSALUBRIDADE", "Possui Adicional Insalubridade", Tipo::Marca},
    {"calculo", "DBEdit55", "PERCENTUAL_INSALUBRIDADE", "%", Tipo::Numero},
    {"calculo", "DBCheckBox40", "UTILIZA_VALE_TRANSPORTE", "Utiliza Vale Transporte", Tipo::Marca},
    {"calculo", "DBCheckBox41", "UTILIZA_VALE_REFEICAO", "Utiliza Vale Refeição", Tipo::Marca},
    {"calculo", "DBCheckBox42", "RECEBE_CESTA_BASICA", "Recebe Cesta Básica", Tipo::Marca},
    {"calculo", "DBCheckBox43", "CONTRIBUI_PREVIDENCIA", "Contribui Previdência", Tipo::Marca},
    {"calculo", "DBCheckBox44", "CONTRIBUI_MENSALIDADE", "Contribui Mensalidade Social", Tipo::Marca},
    {"calculo", "DBCheckBox45", "CONTRIBUI_CONFEDERATIVA", "Contribui Confederativa", Tipo::Marca},
    {"calculo", "DBCheckBox46", "CONTRIBUI_SINDICAL", "Contribui Sindical", Tipo::Marca},
    {"calculo", "DBCheckBox47", "RECEBE_ADIANTAMENTO_SALARIAL", "Recebe Adiantamento Salarial", Tipo::Marca},
    {"calculo", "DBCheckBox48", "RECEBE_HORA_EXTRA", "Recebe Hora Extra", Tipo::Marca},
    {"calculo", "DBCheckBox49", "CARTAO_PONTO_AUTOMATICO", "Cartão Ponto Automático", Tipo::Marca},
    {"calculo", "DBCheckBox54", "RECEBE_GRATIFICACAO_FUNCAO", "Recebe Gratificação Função", Tipo::Marca},
    // "Demissão" (read-only)
    {"demissao", "dbtDataDemissao", "DATA_DEMISSAO", "Data", Tipo::Texto},
    {"demissao", "dbtCausaDemissao", "CAUSA_DEMISSAO", "Causa", Tipo::Texto},
    {"demissao", "dbtDataAvisoPrevio", "DATA_AVISO_PREVIO", "Data Aviso Prévio", Tipo::Texto},
    {"demissao", "dbtTipoAviso", "DESCRICAO_TIPO_AVISO", "Tipo Aviso", Tipo::Texto},
    {"demissao", "dbtCagedDemissao", "DESCRICAO_CAGEDD", "Caged", Tipo::Texto},
    // "Manutenção Industrial"
    {"manutencao", "dbeCustoHoraNormal", "CUSTO_HORA_NORMAL", "Custo Hora Normal", Tipo::Numero},
    {"manutencao", "dbeCustoHoraExtra", "CUSTO_HORA_EXTRA", "Custo Hora Extra", Tipo::Numero},
    {"manutencao", "dbeCustoHoraTerceiro", "CUSTO_HORA_TERCEIRO", "Custo Hora Terceiro", Tipo::Numero},
};

// The payroll's radio groups are of the class TcxDBRadioGroup.
TDBRadioGroup* Grupo(QWidget* pai, const char* nome, const char* titulo, const char* coluna, TDataSource* fonte,
                     const QStringList& itens, const QStringList& valores)
{
    // itens and valores are parallel lists: the caption at one position stands for the column
    // value at the same position, so both need the same length and order.
    TDBRadioGroup* g = entities::CriaGrupo(pai, fonte, nome, titulo, coluna, itens, valores);
    // The class-name loop at the end of criaControles has no branch for radio groups, so the name
    // has to be set here, and it survives that loop.
    SetClassName(g, "TcxDBRadioGroup");
    return g;
}

}  // namespace

void TF_Entidade2_Funcionario::criaControles()
{
    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // An entry holds the address of a member pointer, through which CriaAbas hands back the sheet
    // it creates. The ts members can therefore serve as parents only after that call, and the
    // order of the entries is the order of the tabs.
    const entities::TAba abas[] = {
        {&tsGeral, "tsGeral", "Geral"},
        {&tsDocumentos, "tsDocumentos", "Documentos"},
        {&tsEmpresas, "tsEmpresas", "Empresas Permitidas"},
        {&tsSubordinados, "tsSubordinados", "Subordinados"},
        {&tsObjetosCusto, "tsObjetosCusto", "Objetos de Custo"},
        {&tsPermissoes, "tsPermissoes", "Permissões"},
        {&tsFolhaPagamento, "tsFolhaPagamento", "Folha Pagamento"},
        {&tsManutencao, "tsManutencao", "Manutenção Industrial"},
    };
    CriaAbas(PageControl1, abas, true);
    criaEmpresas(tsEmpresas);
    criaSubordinados(tsSubordinados);
    FormLayout->addWidget(PageControl1, 1);
    // Both handlers are assigned after CriaAbas, so nothing raised while the tabs are being added
    // reaches them before the controls exist. permite is passed by reference, which lets
    // PageControl1Changing refuse the switch, while PageControl1Change has no such say.
    PageControl1->OnChanging = [this](QObject* s, bool& permite) { PageControl1Changing(s, permite); };
    PageControl1->OnChange = [this](QObject* s) { PageControl1Change(s); };

    // "Geral"
    auto* geral = new QVBoxLayout(tsGeral);
    // The form starts empty: its fields arrive later, when LigaGrupos handles the rows with the
    // key "geral". Creating it before the radio group fixes the layout order, with the fields
    // above "Situação".
    auto* geralForm = entities::Formulario(new QWidget(tsGeral), geral);
    // SITUACAO holds a letter, not the caption: a record with "D" shows "Desligado", and choosing
    // "Ativo" stands for "A".
    auto* dbrgSituacao =
        Grupo(tsGeral, "dbrgSituacao", "Situação", "SITUACAO", dsFuncionario,
              {QStringLiteral("Ativo"), QStringLiteral("Desligado")}, {QStringLiteral("A"), QStringLiteral("D")});
    geral->addWidget(dbrgSituacao);
    // The stretch takes the spare height, which keeps the controls packed at the top of the tab.
    // It has to be the last item, since anything added after it would be pushed to the bottom.
    geral->addStretch(1);
    // This button is made by hand because the table row of dbeReferenciaNumerica names no search
    // button. LigaGrupos receives it together with that control's name, so it must exist before
    // that call.
    SpeedButton2 = entities::NovoBotao(tsGeral, "SpeedButton2", QStringLiteral("+"),
                                       QStringLiteral("Gerar próximo código  Referência Numérica"));
    ui::on(SpeedButton2, &QToolButton::clicked, this, [this](bool) { SpeedButton2Click(SpeedButton2); });

    // "Documentos"
    auto* documentos = new QVBoxLayout(tsDocumentos);
    // The three titled boxes and the plain form for the PIS number share one vertical layout, and
    // the order of these calls decides their order on the tab. Each keeps its own group key, so a
    // row can be moved to another box by changing only its first value in the table.
    auto* rg = entities::FormularioCaixa(tsDocumentos, "Carteira de Identidade", documentos);
    auto* cnh = entities::FormularioCaixa(tsDocumentos, "Carteira de Habilitação", documentos);
    auto* seguro = entities::FormularioCaixa(tsDocumentos, "Seguro", documentos);
    auto* pis = entities::Formulario(new QWidget(tsDocumentos), documentos);
    documentos->addStretch(1);

    // "Folha Pagamento": the sub-tabs.
    auto* folha = new QVBoxLayout(tsFolhaPagamento);
    PageControl3 = new TPageControl(tsFolhaPagamento);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    folha->addWidget(PageControl3, 1);
    // A local pointer is enough for this sheet, because only criaDependentes needs it. CriaAbas
    // fills it through its address in subAbas, so it is still null until that call returns.
    TTabSheet* dependentes = nullptr;
    const entities::TAba subAbas[] = {
        {&TabSheet8, "TabSheet8", "Identificação"}, {&TabSheet2, "TabSheet2", "Admissão"},
        {&dependentes, "TabSheet5", "Dependentes"}, {&TabSheet6, "TabSheet6", "Cálculo"},
        {&TabSheet7, "TabSheet7", "Demissão"},      {&TabSheetArquivosDigitais, "TabSheetArquivosDigitais", "Arquivos Digitais"},
    };
    CriaAbas(PageControl3, subAbas, true);
    criaDependentes(dependentes);
    auto* ident = new QVBoxLayout(TabSheet8);
    auto* identificacao = entities::Formulario(new QWidget(TabSheet8), ident);
    // The group comes after the identification form and so sits below its fields. The values pair
    // up by position: "P" in TIPO_CONTA selects "Conta Poupança" and "S" selects "Conta Salário".
    ident->addWidget(Grupo(TabSheet8, "dbrgTipoConta", "Tipo Conta", "TIPO_CONTA", dsFuncionario,
                           {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança"), QStringLiteral("Conta Salário")},
                           {QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("S")}));
    ident->addStretch(1);
    auto* adm = new QVBoxLayout(TabSheet2);
    // The tab has two plain forms, admissao and admissao2, because the "Contrato Experiência" box
    // stands between them. With a single group key the two check boxes of admissao2 could not be
    // placed below that box.
    auto* admissao = entities::Formulario(new QWidget(TabSheet2), adm);
    auto* experiencia = entities::FormularioCaixa(TabSheet2, "Contrato Experiência", adm);
    auto* admissao2 = entities::Formulario(new QWidget(TabSheet2), adm);
    auto* exameBox = new QGroupBox(QStringLiteral("Exame Médico"), TabSheet2);
    auto* exameLayout = new QVBoxLayout(exameBox);
    // The title is empty because the surrounding box already carries "Exame Médico". The stored
    // values leave out the unit: "12 meses" is "12" in PERIODICIDADE_EXAME.
    exameLayout->addWidget(Grupo(exameBox, "dbrgPeriodicidadeExame", "", "PERIODICIDADE_EXAME", dsFuncionario,
                                 {QStringLiteral("6 meses"), QStringLiteral("12 meses")},
                                 {QStringLiteral("6"), QStringLiteral("12")}));
    // The form layout needs a host widget of its own, since exameBox already has exameLayout and a
    // Qt widget takes only one layout. Adding the host after the radio group puts the date of the
    // last exam beneath it.
    auto* exameFormBox = new QWidget(exameBox);
    auto* exame = new QFormLayout(exameFormBox);
    exameLayout->addWidget(exameFormBox);
    adm->addWidget(exameBox);
    adm->addStretch(1);
    auto* calc = new QVBoxLayout(TabSheet6);
    auto* calculo = entities::Formulario(new QWidget(TabSheet6), calc);
    calc->addStretch(1);
    // Unlike the other form tabs, this one gets no stretch here: dem is passed on to criaDemissao
    // further down, and whatever that method appends would otherwise land below the stretch.
    auto* dem = new QVBoxLayout(TabSheet7);
    auto* demissao = entities::Formulario(new QWidget(TabSheet7), dem);

    // "Manutenção Industrial"
    auto* manut = new QVBoxLayout(tsManutencao);
    auto* manutencao = entities::Formulario(new QWidget(tsManutencao), manut);
    manut->addStretch(1);

    // The keys must match the first value of the rows in kLigacoes, letter for letter. A new group
    // needs both its rows there and an entry here with a layout that already exists. The order of
    // the entries has no effect, because a QHash is unordered and the position on screen comes
    // from the layouts built above.
    const QHash<QString, QFormLayout*> grupos = {
        {QStringLiteral("geral"), geralForm},
        {QStringLiteral("rg"), rg},
        {QStringLiteral("cnh"), cnh},
        {QStringLiteral("seguro"), seguro},
        {QStringLiteral("pis"), pis},
        {QStringLiteral("identificacao"), identificacao},
        {QStringLiteral("admissao"), admissao},
        {QStringLiteral("experiencia"), experiencia},
        {QStringLiteral("admissao2"), admissao2},
        {QStringLiteral("exame"), exame},
        {QStringLiteral("calculo"), calculo},
        {QStringLiteral("manutencao"), manutencao},
        {QStringLiteral("demissao"), demissao},
    };
    // This call turns the table into controls, so the findChild lookups below depend on it having
    // run. They use the control names from the table, which makes those names part of the code and
    // not just labels.
    entities::LigaGrupos(grupos, kLigacoes, dsFuncionario, "dbeReferenciaNumerica", SpeedButton2);
    // findChild returns null unless both the name and the type match, and the result is used at
    // once. Renaming cxDBComboBox2 in the table, or giving it a kind other than Tipo::Lista,
    // therefore needs a change here too.
    auto* periodo = findChild<TDBComboBox*>(QStringLiteral("cxDBComboBox2"));
    // The table has no place for the choices of a list, so they are supplied once the combo
    // exists. They are the numbers of days offered for DIAS_PRIMEIRO_PERIODO.
    periodo->SetItems({QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("60"), QStringLiteral("90")});
    // These names are the Tipo::Numero rows of the table, covering the insalubrity percentage as
    // well as the money amounts. A new row of that kind has to be added here as well to be set to
    // two decimals.
    for (const char* n : {"DBEdit53", "DBEdit55", "dbeCustoHoraNormal", "dbeCustoHoraExtra", "dbeCustoHoraTerceiro"})
        findChild<TDBNumEdit*>(QString::fromLatin1(n))->SetDecimals(2);
    // The members spare the other methods a search by name. findChild looks through the whole
    // widget tree, so it also finds controls nested inside tabs and boxes, but only if the row's
    // kind produced a TDBEdit.
    dbeEmpresa = findChild<TDBEdit*>(QStringLiteral("dbeEmpresa"));
    dbeObjCusto = findChild<TDBEdit*>(QStringLiteral("dbeObjCusto"));
    DBEdit2 = findChild<TDBEdit*>(QStringLiteral("DBEdit2"));
    dbeUserName = findChild<TDBEdit*>(QStringLiteral("dbeUserName"));
    dbeReferenciaNumerica = findChild<TDBEdit*>(QStringLiteral("dbeReferenciaNumerica"));
    // Typing stops at six characters, so 123456 fits and a seventh digit is not accepted.
    dbeReferenciaNumerica->setMaxLength(6);
    dbePisPasep = findChild<TDBEdit*>(QStringLiteral("dbePisPasep"));
    dbeCodigoRE = findChild<TDBEdit*>(QStringLiteral("dbeCodigoRE"));
    sbPesquisaEmpresa = findChild<QToolButton*>(QStringLiteral("sbPesquisaEmpresa"));
    sbPesquisaUserName = findChild<QToolButton*>(QStringLiteral("sbPesquisaUserName"));
    // This can be set only after the lookup above, as it copies the pointer and would not follow a
    // later change of dbeEmpresa.
    FirstTabField = dbeEmpresa;

    // "Objetos de Custo", "Permissões"
    criaObjetosCusto(tsObjetosCusto);
    criaPermissoes(tsPermissoes);
    // The screen's eventFilter now sees the events sent to the sheet itself, though not those sent
    // to the widgets inside it. Because it is installed after criaPermissoes, events raised while
    // the tab is being filled do not pass through it.
    tsPermissoes->installEventFilter(this);
    // These builders run before the class-name loop so that the date edits, combos, currency edits
    // and buttons they add are named as well. A builder called after the loop would leave its
    // widgets with their default class names, which the enable rule would then test.
    criaFolha();
    criaDemissao(TabSheet7, dem);
    criaArquivos();

    // The exits the screen handles itself (the coded fields bind theirs).
    dbePisPasep->OnExit = [this](QObject* s) { dbePisPasepExit(s); };

    // The class names of the enable rule: the toolkit's date edits, combos and currency edits, and
    // the speed buttons beside the fields.
    for (QWidget* w : findChildren<QWidget*>()) {
        // The first matching branch wins, and a widget that matches none, such as a plain TDBEdit,
        // keeps the name it has. A tool button is renamed only while it still reports
        // "QToolButton", so a name given earlier is not overwritten. Buttons placed directly on
        // ToolBar1 are left out, which keeps them apart from the speed buttons in the enable rule:
        // a search button on a tab becomes "TSpeedButton", while one on the toolbar stays
        // "QToolButton".
        if (qobject_cast<TDBDateEdit*>(w))
            SetClassName(w, "TcxDBDateEdit");
        else if (qobject_cast<TDBComboBox*>(w))
            SetClassName(w, "TcxDBComboBox");
        else if (qobject_cast<TDBNumEdit*>(w))
            SetClassName(w, "TCurrencyEdit");
        else if (qobject_cast<QToolButton*>(w) && ClassName(w) == QLatin1String("QToolButton") && w->parentWidget() != ToolBar1)
            SetClassName(w, "TSpeedButton");
    }
}
