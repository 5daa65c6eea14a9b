// The member screen's controls: the header (the entity of the detail screen; its document and
// registration of the entity list, disabled), the page "Dados Pessoais" as one table of bindings
// with the bank fields in a panel of their own, and the two radio groups.

#include "entities/cooperado/u_entidade2_cooperado.h"

#include "entities/entidade/u_entidade2.h"
#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/kit/ligacoes.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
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

// Builds the member screen in one pass: header, page, radio groups and empty form layouts come
// first, then LigaGrupos turns this table into data-bound controls inside those layouts. The first
// string of a row picks the layout, and the second names the control. Once the controls exist, the
// ones other methods need are fetched by name into members. These names are also the keys that the
// coded fields and their click and exit handlers use, so a renamed control must be renamed there
// too.
const TLigacao kLigacoes[] = {
    {"dados", "DBDateEdit1", "DATA_ADMISSAO", "Data Admissão", Tipo::Data},
    {"dados", "DBDateEdit2", "DATA_DESLIGAMENTO", "Data Desligamento", Tipo::Data},
    {"dados", "DBEdit1", "CODIGO_ANTIGO", "Código Antigo", Tipo::Maiusculas},
    {"dados", "DBCheckBox1", "FORNECEDOR_NAO_COOPERADO", "Fornecedor não Cooperado", Tipo::Marca},
    {"banco", "DBEdit2", "CODIGO_BANCO", "Banco", Tipo::Edit, "DBText1", "NOME_BANCO", "b_banco"},
    {"banco", "DBEdit3", "AGENCIA", "Agência", Tipo::Edit},
    {"banco", "DBEdit4", "CODIGO_AGENCIA", "Código", Tipo::Edit},
    {"banco", "DBEdit5", "CONTA_CORRENTE", "Conta Corrente", Tipo::Edit},
    {"pagamento", "DBEdit6", "FAVORECIDO", "Favorecido", Tipo::Edit},
    {"pagamento", "DBEdit19", "NUMERO_CONTA", "Conta Contábil", Tipo::Edit, "DBText2", "DESCRICAO_CONTA_CONTABIL", "b_conta"},
    {"pagamento", "DBEdit7", "VALOR_COTA_CAPITAL_SOCIAL", "Cota Capital Social", Tipo::Numero},
    {"pagamento", "DBEdit8", "NUMERO_MATRICULA", "Matrícula", Tipo::Edit},
    {"pagamento", "DBEdit9", "NUMERO_LIVRO", "Livro", Tipo::Edit},
    {"pagamento", "DBEdit10", "NUMERO_FOLHA", "Número Folha", Tipo::Edit},
    {"pagamento", "DBMemo1", "OBSERVACAO", "Observação", Tipo::Memo},
};

}  // namespace

// DsqryCooperado must exist before this runs, since both radio groups and the table are bound to
// it. Whether the entity list is open is decided once, here: a list opened later does not fill the
// document and registration.
void TF_Entidade2_Cooperado::criaControles()
{
    // The header, and the entity list's document and registration.
    QHBoxLayout* h = CriaCabecalho(this);
    // The layout's parent widget is the header itself; the extra edits become its children, and it
    // is this widget, not the layout, that goes into FormLayout.
    auto* cabecalho = h->parentWidget();
    DBTextCodigo = cabecalho->findChild<TDBText*>(QStringLiteral("DBTextCodigo"));
    DBTextNome = cabecalho->findChild<TDBText*>(QStringLiteral("DBTextNome"));
    DBEditCPF = new TDBEdit(cabecalho);
    DBEditCPF->setObjectName(QStringLiteral("DBEditCPF"));
    DBEditInscricao = new TDBEdit(cabecalho);
    DBEditInscricao->setObjectName(QStringLiteral("DBEditInscricao"));
    DBEditCPF->setEnabled(false);
    DBEditInscricao->setEnabled(false);
    // Wide enough for a masked CNPJ and a state registration: nobody can scroll a disabled edit.
    for (TDBEdit* e : {DBEditCPF, DBEditInscricao})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-00")) + 16);
    // The entity list's document and registration; without a list open the two stay empty.
    if (F_Entidade2) {
        // These two follow the current row of the entity list, not QryCooperado, so nothing here
        // belongs to the member's own row.
        DBEditCPF->SetDataSource(F_Entidade2->dsEntidades);
        DBEditCPF->SetDataField(QStringLiteral("CPF_CNPJ"));
        DBEditInscricao->SetDataSource(F_Entidade2->dsEntidades);
        DBEditInscricao->SetDataField(QStringLiteral("RG_INSCRICAO"));
    }
    // Spare width is shared by these factors: with 2 here and 1 for each edit, the name gains 20
    // pixels when each edit gains 10.
    h->setStretchFactor(DBTextNome, 2);
    h->addWidget(new QLabel(QStringLiteral("CPF"), cabecalho));
    h->addWidget(DBEditCPF, 1);
    h->addWidget(new QLabel(QStringLiteral("Insc. Estadual"), cabecalho));
    h->addWidget(DBEditInscricao, 1);
    FormLayout->addWidget(cabecalho);

    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsDadosPessoais = PageControl1->AddPage(QStringLiteral("Dados Pessoais"));
    tsDadosPessoais->setObjectName(QStringLiteral("tsDadosPessoais"));
    auto* pagina = new QVBoxLayout(tsDadosPessoais);
    auto* dadosBox = new QWidget(tsDadosPessoais);
    auto* dados = entities::Formulario(dadosBox);
    // Captions and stored values pair by position: "Depósito Bancário" stores B and "NPR" stores
    // N. AdrockDBRadioGroup1Click tests positions 0 and 3, so reordering the options means
    // changing that test as well.
    AdrockDBRadioGroup1 = entities::CriaGrupo(
        tsDadosPessoais, DsqryCooperado, "AdrockDBRadioGroup1", "Forma Pagamento", "FORMA_PAGAMENTO",
        {QStringLiteral("Depósito Bancário"), QStringLiteral("Cheque"), QStringLiteral("Dinheiro"), QStringLiteral("NPR")},
        {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("N")});
    AdrockDBRadioGroup1->OnClick = [this](QObject* s) { AdrockDBRadioGroup1Click(s); };
    // Leaving the group runs the click's handler again. Repeating it is harmless: it sets the same
    // visibility and clears fields that are already cleared.
    entities::AoSair(AdrockDBRadioGroup1, [this] { AdrockDBRadioGroup1Click(AdrockDBRadioGroup1); });
    // The bank rows have a widget of their own so that one setVisible call hides captions, edits
    // and button together.
    pnlBanco = new QWidget(tsDadosPessoais);
    pnlBanco->setObjectName(QStringLiteral("pnlBanco"));
    auto* banco = entities::Formulario(pnlBanco);
    auto* pagamentoBox = new QWidget(tsDadosPessoais);
    auto* pagamento = entities::Formulario(pagamentoBox);
    // The values F and J are the ones a new row receives in QryCooperadoAfterInsert, so they must
    // stay among these options.
    AdrockDBRadioGroup2 =
        entities::CriaGrupo(tsDadosPessoais, DsqryCooperado, "AdrockDBRadioGroup2", "Tipo Pessoa", "TIPO_PESSOA",
                            {QStringLiteral("Pessoa Jurídica Agropecuária"), QStringLiteral("Pessoa Jurídica Cooperativa"),
                             QStringLiteral("Pessoa Física"), QStringLiteral("Pessoa Jurídica em Geral")},
                            {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("J")});
    // Each key must equal the first string of its table rows. The call has to follow the creation
    // of the three layouts and precede the findChild calls below, which look for the controls it
    // makes.
    entities::LigaGrupos(
        {{QStringLiteral("dados"), dados}, {QStringLiteral("banco"), banco}, {QStringLiteral("pagamento"), pagamento}}, kLigacoes,
        DsqryCooperado, nullptr, nullptr);
    // The order of these calls is the order on the page, top to bottom, and puts the bank panel
    // right under the payment form that shows or hides it. The closing stretch takes the spare
    // height, keeping the groups together at the top.
    pagina->addWidget(dadosBox);
    pagina->addWidget(AdrockDBRadioGroup1);
    pagina->addWidget(pnlBanco);
    pagina->addWidget(pagamentoBox);
    pagina->addWidget(AdrockDBRadioGroup2);
    pagina->addStretch(1);
    FormLayout->addWidget(PageControl1, 1);
    // findChild searches the whole widget tree and gives null when either the name or the class
    // differs, so these rows must keep producing a TDBEdit under the same name.
    DBEdit2 = findChild<TDBEdit*>(QStringLiteral("DBEdit2"));
    DBEdit19 = findChild<TDBEdit*>(QStringLiteral("DBEdit19"));
    b_banco = findChild<QToolButton*>(QStringLiteral("b_banco"));
    b_conta = findChild<QToolButton*>(QStringLiteral("b_conta"));
    FirstTabField = findChild<QWidget*>(QStringLiteral("DBDateEdit1"));
    // The result is used at once, so the DBEdit7 row has to stay a Numero binding that yields a
    // TDBNumEdit.
    findChild<TDBNumEdit*>(QStringLiteral("DBEdit7"))->SetDecimals(2);  // the capital share
}
