// The rancher screen's controls: the entity, then the page "Dados" as one table of bindings in its
// groups (document, second CNPJ, FUNRURAL, reserved lots) with the radio groups and the
// social-security list, and the pages of the cards, documents and processes.

#include "entities/pecuarista/u_entidade2_pecuarista.h"

#include "entities/entidade/u_entidade2_detalhe.h"
#include "entities/kit/ligacoes.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/forms.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;

namespace {

using entities::TLigacao;
using Tipo = entities::TTipoLigacao;

// Each row gives group, control name, column, label and kind, and the order here is the order on
// the form. The group must be a key of grupos in criaControles, and some control names are looked
// up again there with findChild, so a rename has to be made in both places.
const TLigacao kLigacoes[] = {
    {"documento", "DBText2", "ID_PECUARISTA", "Código", Tipo::Texto},
    {"documento", "DBEdit1", "CPF_CNPJ", "CPF/CNPJ", Tipo::Edit},
    {"cnpj", "DBEdit2", "CNPJ", "CNPJ", Tipo::Edit},
    {"cnpj", "DBCheckBox2", "POSSUI_CNPJ", "Utilizar na Emissão da Contra Nota ", Tipo::Marca},
    {"cnpj", "DBCheckBox3", "UTILIZA_CNPJ_SEFAZ", "Utilizar na Validação de Chave de Acesso no Recebimento de Animais",
     Tipo::Marca},
    {"funrural", "DBCheckBox1", "DESTACA_FUNRURAL", "Destaca Funrural", Tipo::Marca},
    {"funrural", "edtAliquotaFunrural", "ALIQUOTA_FUNRURAL", "Reter na Fonte", Tipo::Numero},
    {"lotes", "DBEdit3", "NR_LOTE_INICIAL", "Lotes do", Tipo::Edit},
    {"lotes", "DBEdit4", "NR_LOTE_FINAL", "ao", Tipo::Edit},
};

}  // namespace

// Builds from the outside in: entity name, tabs, scrolling page, groups, bound controls, then the
// arrangement in two columns. The other three pages come last, as they need the tabs that CriaAbas
// creates.
void TF_Entidade2_Pecuarista::criaControles()
{
    DBText1 = new TDBText(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setContentsMargins(9, 3, 9, 3);  // off the window's edge
    // Without the entity screen the label is still created and placed, but stays unbound.
    if (F_Entidade2_Detalhe) {
        DBText1->SetDataSource(F_Entidade2_Detalhe->dsEntidade);
        DBText1->SetDataField(QStringLiteral("DESCRICAO_ENTIDADE"));
    }
    FormLayout->addWidget(DBText1);

    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Each page lays itself out below.
    const entities::TAba abas[] = {
        {&tsDados, "tsDados", "Dados"},
        {&tsCartaoAssinatura, "tsCartaoAssinatura", "Cartão Assinatura"},
        {&tsDocumentos, "tsDocumentos", "Documentos"},
        {&tsProcessos, "tsProcessos", "Processos de Suspensão Contribuição"},
    };
    // Fills the four tab pointers through the addresses in the table, so nothing that uses a tab
    // may come before it.
    CriaAbas(PageControl1, abas, true);
    FormLayout->addWidget(PageControl1, 1);

    // The page scrolls rather than hold the screen above its height (413, 502 with the lots).
    auto* rolagem = new QScrollArea(tsDados);
    rolagem->setObjectName(QStringLiteral("sbDados"));
    // Lets the content follow the width of the scroll area; otherwise it would keep its own size
    // and not stretch with the window.
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto* conteudo = new QWidget(rolagem);
    rolagem->setWidget(conteudo);
    auto* aba = new QVBoxLayout(tsDados);
    aba->setContentsMargins(0, 0, 0, 0);
    aba->addWidget(rolagem);
    auto* pagina = new QVBoxLayout(conteudo);
    pagina->setContentsMargins(4, 2, 4, 2);
    // Makes a titled box with a form inside and returns both: the form takes the rows, the box is
    // placed in a column near the end of the method.
    auto grupo = [&](const char* nome, const QString& titulo) {
        auto* g = new QGroupBox(titulo, conteudo);
        g->setObjectName(QString::fromLatin1(nome));
        auto* f = new QFormLayout(g);
        f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        f->setContentsMargins(6, 2, 6, 2);
        f->setVerticalSpacing(2);
        return std::pair<QWidget*, QFormLayout*>{g, f};
    };
    // The boxes are created once, while this table is filled; later lookups only copy the two
    // pointers.
    const QHash<QString, std::pair<QWidget*, QFormLayout*>> grupos = {
        {QStringLiteral("documento"), grupo("gbDocumento", QString())},
        {QStringLiteral("cnpj"), grupo("gbCNPJ", QStringLiteral(" CNPJ "))},
        {QStringLiteral("funrural"), grupo("gbFunrural", QStringLiteral("Funrural"))},
        {QStringLiteral("lotes"), grupo("pnlLotes", QStringLiteral("Lotes Abates Reservados"))},
    };
    for (const TLigacao& l : kLigacoes) {
        // A group name missing from the table would give two null pointers here, and adding the
        // row would then fail.
        const auto [pai, form] = grupos.value(QString::fromLatin1(l.grupo));
        QWidget* w = entities::CriaControle(pai, DS_Pecuarista, l);
        // A check box carries its own caption, so it takes the whole row with no label beside it.
        if (l.tipo == Tipo::Marca) {
            form->addRow(w);
        } else if (qstrcmp(l.coluna, "CPF_CNPJ") == 0) {
            // This label is created by hand, not by the form, so that a member can hold on to it.
            lblCPF_CNPJ = new QLabel(QString::fromUtf8(l.rotulo), pai);
            lblCPF_CNPJ->setObjectName(QStringLiteral("lblCPF_CNPJ"));
            form->addRow(lblCPF_CNPJ, w);
        } else if (qstrcmp(l.coluna, "ALIQUOTA_FUNRURAL") == 0) {
            // The percent sign sits right after the field, and the stretch takes up the rest of
            // the row.
            auto* linha = new QHBoxLayout;
            linha->addWidget(w);
            linha->addWidget(new QLabel(QStringLiteral("%"), pai));
            linha->addStretch(1);
            form->addRow(QString::fromUtf8(l.rotulo), linha);
        } else {
            form->addRow(QString::fromUtf8(l.rotulo), w);
        }
    }
    // The incidence, between the box and the rate.
    auto [funrural, formFunrural] = grupos.value(QStringLiteral("funrural"));
    // Captions and stored values pair up by position: choosing the second, "Incidência sobre Folha
    // de Pagamento", stores F in INCIDENCIA_FUNRURAL.
    cxDBRGpFunrural = entities::CriaGrupo(
        funrural, DS_Pecuarista, QStringLiteral("cxDBRGpFunrural"), QString(), QStringLiteral("INCIDENCIA_FUNRURAL"),
        {QStringLiteral("Incidência sobre Receita de Comercialização"), QStringLiteral("Incidência sobre Folha de Pagamento")},
        {QStringLiteral("R"), QStringLiteral("F")});
    // The loop left the check box in row 0 and the rate in row 1. Inserting at 1 moves the rate
    // down to 2, so another FUNRURAL line in the table may call for a new position here.
    formFunrural->insertRow(1, cxDBRGpFunrural);
    // Paired by position as well: the third caption, "Pessoa Física", stores F. Reordering one
    // list without the other would store the wrong type.
    rgTipoPessoa =
        entities::CriaGrupo(conteudo, DS_Pecuarista, "rgTipoPessoa", "Tipo Pessoa", "TIPO_PESSOA",
                            {QStringLiteral("Pessoa Jurídica Agropecuária"), QStringLiteral("Pessoa Jurídica Cooperativa"),
                             QStringLiteral("Pessoa Física"), QStringLiteral("Pessoa Jurídica em Geral")},
                            {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("J")});
    cbPrevidencia = new TDBLookupComboBox(conteudo);
    cbPrevidencia->setObjectName(QStringLiteral("cbPrevidencia"));
    // The indicators' long texts do not widen the screen.
    cbPrevidencia->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With this size policy the width comes from 24 characters, not from the longest item.
    cbPrevidencia->setMinimumContentsLength(24);
    // Two sources work together: DS_Previdencia supplies the choices, showing DESCRICAO, and the
    // CODIGO of the chosen one goes into PREVIDENCIA_CONTRIBUICAO of the rancher's row.
    cbPrevidencia->SetListSource(DS_Previdencia);
    cbPrevidencia->SetKeyField(QStringLiteral("CODIGO"));
    cbPrevidencia->SetListField(QStringLiteral("DESCRICAO"));
    cbPrevidencia->SetDataSource(DS_Pecuarista);
    cbPrevidencia->SetDataField(QStringLiteral("PREVIDENCIA_CONTRIBUICAO"));
    // Added after the loop, so it ends up below the document fields.
    grupos.value(QStringLiteral("documento")).second->addRow(QStringLiteral("Previdência"), cbPrevidencia);

    auto* colunas = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(grupos.value(QStringLiteral("documento")).first);
    esquerda->addWidget(grupos.value(QStringLiteral("cnpj")).first);
    pnlLotes = grupos.value(QStringLiteral("lotes")).first;
    esquerda->addWidget(pnlLotes);
    // The stretch at the foot of each column keeps the boxes at the top at their natural height.
    esquerda->addStretch(1);
    auto* direita = new QVBoxLayout;
    direita->addWidget(funrural);
    direita->addWidget(rgTipoPessoa);
    direita->addStretch(1);
    colunas->addLayout(esquerda, 1);
    colunas->addLayout(direita, 1);
    pagina->addLayout(colunas);
    pagina->addStretch(1);

    // The loop creates controls without keeping them, so the ones needed later are found by object
    // name and class. A name or class that does not match gives null, and the lines below use
    // these pointers directly.
    DBEdit1 = findChild<TDBEdit*>(QStringLiteral("DBEdit1"));
    DBEdit2 = findChild<TDBEdit*>(QStringLiteral("DBEdit2"));
    DBCheckBox1 = findChild<TDBCheckBox*>(QStringLiteral("DBCheckBox1"));
    edtAliquotaFunrural = findChild<TDBNumEdit*>(QStringLiteral("edtAliquotaFunrural"));
    edtAliquotaFunrural->SetDecimals(2);
    DBCheckBox1->OnClick = [this](QObject* s) { DBCheckBox1Click(s); };
    cxDBRGpFunrural->OnClick = [this](QObject* s) { cxDBRGpFunruralClick(s); };
    FirstTabField = DBEdit1;

    // Each call fills one tab with its own dataset, grid and buttons.
    criaCartoes(tsCartaoAssinatura);
    criaDocumentos(tsDocumentos);
    criaProcessos(tsProcessos);
}
