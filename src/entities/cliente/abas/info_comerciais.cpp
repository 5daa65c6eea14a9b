// The customer's commercial information: customer type, size, service type and the bands, level
// and trays flag the service type's items give, the sales public and the derived sales channel.

#include "entities/cliente/u_entidade2_cliente.h"

#include "entities/kit/campo_codificado.h"
#include "entities/componentes.h"
#include "frame/u_tavro.h"
#include "framework/c_pesquisa_global5.h"
#include "platform/core/exceptions.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tavro;
using namespace tavro::ui;
using tavro::entities::TCampoCodificado;

namespace {

// One field of the tab: caption, edit and column, button, description text and column.
struct TCampoComercial {
    const char* rotulo;
    // Object name of the edit. The exits find the control again by this name through Controle, so
    // a change here must be made there too.
    const char* edit;
    // Column of qryCliente that holds the code; the exits read and write the same column by name.
    const char* coluna;
    const char* botao;
    const char* texto;
    // Column of qryCliente with the text beside the code. The exits fill it, so it has to change
    // together with the code.
    const char* colunaTexto;
};

// The order matters: criaInfoComerciais uses one index for this table, for the exits and for the
// searches. Index 3, for example, is Metragem here, edtMetragemExit there and the search on
// CLIENTE_METRAGEM. An entry added or moved here needs the same change in both other arrays, and
// index 0 also gets the extra detail row.
const TCampoComercial kCampos[] = {
    {"Tipo Cliente", "edtTipoCliente", "CODIGO_TIPO_CLIENTE", "btnTipoCliente", "txtTipoCliente", "DESCRICAO_TIPO_CLIENTE"},
    {"Tamanho", "edtTamanho", "ID_CLIENTE_TAMANHO", "btnTamanho", "txtTamanho", "DESCRICAO_CLIENTE_TAMANHO"},
    {"Tipo Atendimento", "edtTipoAtendimento", "ID_TIPO_ATENDIMENTO", "btnTipoAtendimento", "txtTipoAtendimento",
     "DESCRICAO_TIPO_ATENDIMENTO"},
    {"Metragem", "edtMetragem", "ID_CLIENTE_METRAGEM", "btnMetragem", "txtMetragem", "DESCRICAO_CLIENTE_METRAGEM"},
    {"Nível", "edtNivel", "ID_CLIENTE_NIVEIS", "btnNivel", "txtNivel", "NIVEL"},
    {"Funcionários", "edtFuncionarios", "ID_CLIENTE_FUNCIONARIOS", "btnFuncionarios", "txtFuncionarios",
     "DESCRICAO_CLIENTE_FUNCIONARIO"},
    {"Publico Vendas", "edtPublico", "ID_PUBLICO_VENDAS", "btnPublico", "txtPublico", "DESCRICAO_PUBLICO_VENDAS"},
};

// The registry search of the tab: code and description ordered by the code, searched "Contendo"
// on the description.
QVariant PesquisaRegistro(const QString& tabela, const QString& chave, const QString& filtro = {},
                          const QVariantMap& parametros = {})
{
    // The key, table and filter become part of the SQL text, so they must come from constants in
    // the code, while values travel in parametros. A filter has to use the alias C; an empty one
    // leaves a plain list of the whole table.
    return F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT C.%1 \"Código\", C.DESCRICAO \"Descrição\" FROM %2 C %3 ORDER BY C.%1").arg(chave, tabela, filtro),
        parametros, 1, 2, 3, pgWordSearch, QString());
}

// "An item of the row's service type uses the band".
QString FiltroBanda(const QString& coluna)
{
    // EXISTS rather than a join lists a band once even if several items use it. The column must
    // have the same name in the band table and in the items, and the caller has to supply the
    // ID_TIPO_ATENDIMENTO parameter.
    return QStringLiteral(
               "WHERE EXISTS (SELECT 1 FROM TAVRO_VEN.TIPO_ATENDIMENTO_ITEM TM WHERE TM.%1 = C.%1 "
               "AND TM.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO)")
        .arg(coluna);
}

}  // namespace

void TF_Entidade2_Cliente::criaInfoComerciais(QWidget* aba)
{
    // The channel set for the customer type and service type together wins over the customer
    // type's own channel. If the type has channel 2 and a row for service 7 with channel 5,
    // service 7 gives 5 and a service without a row gives 2. The service condition stands in the
    // ON clause because in the WHERE it would drop the types without such a row. The outer SELECT
    // can filter on the computed column, so an empty result means that neither channel exists.
    Q_BuscaCanalVendas = entities::NovaQuery(
        this, "Q_BuscaCanalVendas",
        QStringLiteral(
            "SELECT TMP.*\n"
            "  FROM (SELECT NVL(IC.ID_CANAL_VENDAS, TP.ID_CANAL_VENDAS) ID_CANAL_VENDAS,\n"
            "               NVL(CVI.DESCRICAO, CVP.DESCRICAO) DESCRICAO_CANAL_VENDAS,\n"
            "               TP.CODIGO_TIPO_CLIENTE,\n"
            "               IC.ID_TIPO_ATENDIMENTO\n"
            "          FROM TAVRO_FIN.TIPO_CLIENTE TP\n"
            "          LEFT JOIN TAVRO_FIN.TIPO_CLIENTE_CANAL IC ON IC.SEQUENCIAL_TIPO_CLIENTE = TP.SEQUENCIAL_TIPO_CLIENTE\n"
            "                                                   AND IC.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO\n"
            "          LEFT JOIN TAVRO_VEN.CANAL_VENDAS CVP ON CVP.ID_CANAL_VENDAS = TP.ID_CANAL_VENDAS\n"
            "          LEFT JOIN TAVRO_VEN.CANAL_VENDAS CVI ON CVI.ID_CANAL_VENDAS = IC.ID_CANAL_VENDAS\n"
            "         WHERE TP.CODIGO_TIPO_CLIENTE = :CODIGO_TIPO_CLIENTE) TMP\n"
            " WHERE ID_CANAL_VENDAS IS NOT NULL"));
    Q_BuscaCanalVendas->ParamByName(QStringLiteral("ID_TIPO_ATENDIMENTO")).SetDataType(ftFloat);
    Q_BuscaCanalVendas->ParamByName(QStringLiteral("CODIGO_TIPO_CLIENTE")).SetDataType(ftFloat);

    auto* v = new QVBoxLayout(aba);
    auto* g = new QGridLayout;
    v->addLayout(g);
    // Grid row, counted apart from the field index because the first field takes two rows: Tipo
    // Cliente uses 0 and 1, Tamanho starts at 2, and the tray group lands on 8.
    int linha = 0;
    const auto ds = [this] { return static_cast<TDataSet*>(qryCliente); };
    // The exits, by edit; each search writes its code and runs them.
    const std::function<void()> saidas[] = {
        [this] { edtTipoClienteExit(nullptr); }, [this] { edtTamanhoExit(nullptr); }, [this] { edtTipoAtendimentoExit(nullptr); },
        [this] { edtMetragemExit(nullptr); },    [this] { edtNivelExit(nullptr); },   [this] { edtFuncionariosExit(nullptr); },
        [this] { edtPublicoExit(nullptr); },
    };
    // Abort leaves by exception, so a search that calls this first does not open without a service
    // type.
    auto exigeAtendimento = [this] {
        if (Campo("ID_TIPO_ATENDIMENTO")->AsFloat() == 0) {
            MessageDlg(QStringLiteral("É Necessário Informar o Tipo de Atendimento!"), MsgKind::Warning, kOK);
            Abort();
        }
    };
    // One search for each entry of kCampos, in the same order. The lambdas read the customer's
    // fields when the button is used, not while the tab is built, so the filter follows the
    // service type current at that moment.
    const std::function<QVariant()> pesquisas[] = {
        [] { return PesquisaRegistro(QStringLiteral("TAVRO_FIN.TIPO_CLIENTE"), QStringLiteral("CODIGO_TIPO_CLIENTE")); },
        [] { return PesquisaRegistro(QStringLiteral("TAVRO_VEN.CLIENTE_TAMANHO"), QStringLiteral("ID_CLIENTE_TAMANHO")); },
        [] { return PesquisaRegistro(QStringLiteral("TAVRO_VEN.TIPO_ATENDIMENTO"), QStringLiteral("ID_TIPO_ATENDIMENTO")); },
        [this, exigeAtendimento] {
            exigeAtendimento();
            return PesquisaRegistro(QStringLiteral("TAVRO_VEN.CLIENTE_METRAGEM"), QStringLiteral("ID_CLIENTE_METRAGEM"),
                                    FiltroBanda(QStringLiteral("ID_CLIENTE_METRAGEM")),
                                    {{QStringLiteral("ID_TIPO_ATENDIMENTO"), Campo("ID_TIPO_ATENDIMENTO")->AsFloat()}});
        },
        [exigeAtendimento] {
            // The level needs a service type but is not filtered by its items, which agrees with
            // edtNivelExit: that exit accepts any level found in the table.
            exigeAtendimento();
            return PesquisaRegistro(QStringLiteral("TAVRO_VEN.CLIENTE_NIVEIS"), QStringLiteral("ID_CLIENTE_NIVEIS"));
        },
        [this, exigeAtendimento] {
            exigeAtendimento();
            return PesquisaRegistro(QStringLiteral("TAVRO_VEN.CLIENTE_FUNCIONARIOS"), QStringLiteral("ID_CLIENTE_FUNCIONARIOS"),
                                    FiltroBanda(QStringLiteral("ID_CLIENTE_FUNCIONARIOS")),
                                    {{QStringLiteral("ID_TIPO_ATENDIMENTO"), Campo("ID_TIPO_ATENDIMENTO")->AsFloat()}});
        },
        [] { return PesquisaRegistro(QStringLiteral("TAVRO_VEN.PUBLICO_VENDAS"), QStringLiteral("ID_PUBLICO_VENDAS")); },
    };
    // The bound comes from kCampos alone; with fewer entries in saidas or pesquisas, the loop
    // would read past their end.
    for (int i = 0; i < int(std::size(kCampos)); ++i) {
        const TCampoComercial& c = kCampos[i];
        auto* e = new TDBEdit(aba);
        e->setObjectName(QString::fromLatin1(c.edit));
        e->SetDataSource(dsCliente);
        e->SetDataField(QString::fromLatin1(c.coluna));
        QToolButton* b = entities::NovoBotao(aba, c.botao, QStringLiteral("..."));
        auto* t = new TDBText(aba);
        t->setObjectName(QString::fromLatin1(c.texto));
        t->SetDataSource(dsCliente);
        t->SetDataField(QString::fromLatin1(c.colunaTexto));
        g->addWidget(new QLabel(QString::fromUtf8(c.rotulo), aba), linha, 0);
        g->addWidget(e, linha, 1);
        g->addWidget(b, linha, 2);
        g->addWidget(t, linha, 3);
        if (i == 0) {
            auto* detalhe = new TDBText(aba);
            detalhe->setObjectName(QStringLiteral("txtDetalhe"));
            detalhe->SetDataSource(dsCliente);
            detalhe->SetDataField(QStringLiteral("DETALHE_TIPO_CLIENTE"));
            // The row is advanced before the detail is placed, so it stands below the customer
            // type, and the common increment further down then moves past it.
            g->addWidget(new QLabel(QStringLiteral("Detalhe"), aba), ++linha, 0);
            g->addWidget(detalhe, linha, 1, 1, 3);
        }
        ++linha;
        TCampoCodificado campo{QString::fromLatin1(c.coluna),  QString::fromLatin1(c.colunaTexto), {}, {}, {}, true, pesquisas[i],
                               entities::TCodigoVazio::Propria};
        // The function is copied into the callback because the saidas array ends with this method,
        // while the callback runs later, when the user works with the field.
        const std::function<void()> saida = saidas[i];
        campo.saida = [saida](TDataSet*) { saida(); };
        entities::LigaCampoCodificado(e, b, ds, campo);
    }
    // Items and values are paired by position, so "Sim" stores 1. Choosing a new service type
    // overwrites the choice with the flag of that type's first item.
    auto* bandejado = new TDBRadioGroup(aba);
    bandejado->setObjectName(QStringLiteral("rdgBandejados"));
    bandejado->setTitle(QStringLiteral("Bandejado"));
    bandejado->SetItems({QStringLiteral("Não"), QStringLiteral("Sim"), QStringLiteral("N/A")});
    bandejado->SetValues({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    bandejado->SetDataSource(dsCliente);
    bandejado->SetDataField(QStringLiteral("BANDEJADO"));
    g->addWidget(bandejado, linha++, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Canal Vendas"), aba), linha, 0);
    // Shown as text without an edit because the channel is derived: BuscaCanalVendas writes both
    // the code and the description.
    auto* canal = new TDBText(aba);
    canal->setObjectName(QStringLiteral("txtCanalVendas"));
    canal->SetDataSource(dsCliente);
    canal->SetDataField(QStringLiteral("ID_CANAL_VENDAS"));
    g->addWidget(canal, linha, 1);
    g->addWidget(new QLabel(QStringLiteral("-"), aba), linha, 2);
    auto* canalDescricao = new TDBText(aba);
    canalDescricao->setObjectName(QStringLiteral("txtCanal"));
    canalDescricao->SetDataSource(dsCliente);
    canalDescricao->SetDataField(QStringLiteral("DESCRICAO_CANAL_VENDAS"));
    g->addWidget(canalDescricao, linha, 3);
    g->setColumnStretch(3, 1);
    v->addStretch(1);
}

// Writes the channel into the customer row, so the row must already be in edit; both exits that
// call this see to it first. A missing service type goes in as 0, and if no channel row carries
// that number the customer type's own channel is used.
void TF_Entidade2_Cliente::BuscaCanalVendas()
{
    Q_BuscaCanalVendas->Close();
    Q_BuscaCanalVendas->ParamByName(QStringLiteral("ID_TIPO_ATENDIMENTO")).SetAsFloat(Campo("ID_TIPO_ATENDIMENTO")->AsFloat());
    Q_BuscaCanalVendas->ParamByName(QStringLiteral("CODIGO_TIPO_CLIENTE")).SetAsFloat(Campo("CODIGO_TIPO_CLIENTE")->AsFloat());
    Q_BuscaCanalVendas->Open();
    if (Q_BuscaCanalVendas->IsEmpty()) {
        // Clearing both fields keeps a channel from the previous combination from staying on the
        // customer.
        Campo("ID_CANAL_VENDAS")->Clear();
        Campo("DESCRICAO_CANAL_VENDAS")->Clear();
    } else {
        Campo("ID_CANAL_VENDAS")->SetValue(Q_BuscaCanalVendas->FieldByName(QStringLiteral("ID_CANAL_VENDAS"))->Value());
        Campo("DESCRICAO_CANAL_VENDAS")
            ->SetValue(Q_BuscaCanalVendas->FieldByName(QStringLiteral("DESCRICAO_CANAL_VENDAS"))->Value());
    }
    Q_BuscaCanalVendas->Close();
}

namespace {

// The refusal of an exit: the warning, the focus back to the edit, the abort.
[[noreturn]] void RecusaSaida(QWidget* edit, const QString& texto)
{
    MessageDlg(texto, MsgKind::Warning, kOK);
    // With no edit given, the focus is left alone. The Abort that follows lets callers go on after
    // a refusal test as if the value were valid.
    if (edit)
        edit->setFocus();
    Abort();
}

}  // namespace

// Checks the customer type code, copies its description, detail and sequential number to the
// customer and refreshes the sales channel. The last accepted code is remembered, so leaving the
// edit without a change does not query again.
void TF_Entidade2_Cliente::edtTipoClienteExit(QObject*)
{
    if (!EmEdicao())
        qryCliente->Edit();
    const double codigo = Campo("CODIGO_TIPO_CLIENTE")->AsFloat();
    if (codigo == 0) {
        for (const char* c : {"DESCRICAO_TIPO_CLIENTE", "SEQUENCIAL_TIPO_CLIENTE", "CODIGO_TIPO_CLIENTE", "ID_CANAL_VENDAS",
                              "DESCRICAO_CANAL_VENDAS"})
            Campo(c)->Clear();
        // Forgetting the old code matters when the same one is typed again: after 12, empty and
        // 12, the second 12 must be looked up to fill the cleared fields.
        vCodigoTipoClienteOld = 0;
        return;
    }
    if (codigo == vCodigoTipoClienteOld)
        return;
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT T.DESCRICAO , T.SEQUENCIAL_TIPO_CLIENTE, T.DETALHE\n"
                       "FROM TAVRO_FIN.TIPO_CLIENTE T\n"
                       "WHERE T.CODIGO_TIPO_CLIENTE = :CODIGO_TIPO_CLIENTE"));
    q.ParamByName(QStringLiteral("CODIGO_TIPO_CLIENTE")).SetAsFloat(codigo);
    q.Open();
    if (q.IsEmpty())
        RecusaSaida(Controle(QStringLiteral("edtTipoCliente")), QStringLiteral("Tipo Cliente não Cadastrado!"));
    Campo("DESCRICAO_TIPO_CLIENTE")->SetValue(q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
    Campo("DETALHE_TIPO_CLIENTE")->SetValue(q.FieldByName(QStringLiteral("DETALHE"))->Value());
    Campo("SEQUENCIAL_TIPO_CLIENTE")->SetValue(q.FieldByName(QStringLiteral("SEQUENCIAL_TIPO_CLIENTE"))->Value());
    // Remembered only after the fields are filled. A refused code leaves the old value in place
    // and is checked again on the next exit.
    vCodigoTipoClienteOld = codigo;
    // Without a service type the channel waits; edtTipoAtendimentoExit searches for it once one is
    // given.
    if (Campo("ID_TIPO_ATENDIMENTO")->AsFloat() != 0)
        BuscaCanalVendas();
}

// Takes the service type's first item as the customer's default floor area, staff band, level and
// trays flag, runs the exits of the first three to check them and fill their texts, then derives
// the channel.
void TF_Entidade2_Cliente::edtTipoAtendimentoExit(QObject*)
{
    if (!EmEdicao())
        qryCliente->Edit();
    const double atendimento = Campo("ID_TIPO_ATENDIMENTO")->AsFloat();
    if (atendimento == 0) {
        Campo("DESCRICAO_TIPO_ATENDIMENTO")->SetAsString(QString());
        for (const char* c : {"ID_CLIENTE_NIVEIS", "ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_TIPO_ATENDIMENTO"})
            Campo(c)->Clear();
        vIdTipoAtendimentoOld = 0;
        // The service type is already cleared here, so the search can only fall back on the
        // customer type. The three exits after it find empty codes and just clear their
        // descriptions; their test for 0 comes before the one that demands a service type.
        BuscaCanalVendas();
        edtMetragemExit(nullptr);
        edtFuncionariosExit(nullptr);
        edtNivelExit(nullptr);
        return;
    }
    // The channel search is keyed by the customer type, so that type has to be given first. The
    // focus goes to its edit, not to the one being left.
    if (Campo("CODIGO_TIPO_CLIENTE")->AsFloat() == 0)
        RecusaSaida(Controle(QStringLiteral("edtTipoCliente")), QStringLiteral("É Necessário informar o Tipo de Cliente!"));
    // Without this return, merely passing through the edit would put the first item's values over
    // bands the user had chosen by hand.
    if (atendimento == vIdTipoAtendimentoOld)
        return;
    // An unknown service type changes nothing.
    const QVariant descricao = BuscaCampo(QStringLiteral("TAVRO_VEN.TIPO_ATENDIMENTO"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("ID_TIPO_ATENDIMENTO"), QString(), atendimento);
    if (descricao.isNull())
        return;
    Campo("DESCRICAO_TIPO_ATENDIMENTO")->SetValue(descricao);
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT T.ID_CLIENTE_METRAGEM  ,\n"
                       "T.ID_CLIENTE_FUNCIONARIOS,\n"
                       "T.ID_CLIENTE_NIVEIS,\n"
                       "T.BANDEJADO\n"
                       "FROM TAVRO_VEN.TIPO_ATENDIMENTO_ITEM T\n"
                       "WHERE T.ID_TIPO_ATENDIMENTO  = :ID_TIPO_ATENDIMENTO\n"
                       "ORDER BY T.ID_TIPO_ATENDIMENTO_ITEM"));
    q.ParamByName(QStringLiteral("ID_TIPO_ATENDIMENTO")).SetAsFloat(atendimento);
    q.Open();
    if (q.IsEmpty())
        RecusaSaida(Controle(QStringLiteral("edtTipoAtendimento")),
                    QStringLiteral("Itens do Tipo de Atendimento não Cadastrado!"));
    // Only the first row is read, and the ORDER BY makes it the item with the lowest id: of items
    // 31 and 45, 31 gives the values. A null band arrives as 0, which its exit turns back into an
    // empty field; a null trays flag becomes 0, "Não".
    for (const char* c : {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS", "BANDEJADO"})
        Campo(c)->SetAsFloat(q.FieldByName(QString::fromLatin1(c))->AsFloat());
    edtMetragemExit(nullptr);
    edtFuncionariosExit(nullptr);
    edtNivelExit(nullptr);
    BuscaCanalVendas();
    // Set last on purpose: if one of the exits above refuses its value, the exception skips this
    // line and the next exit repeats the whole step.
    vIdTipoAtendimentoOld = atendimento;
}

void TF_Entidade2_Cliente::edtTamanhoExit(QObject*)
{
    if (!EmEdicao())
        qryCliente->Edit();
    TField* codigo = Campo("ID_CLIENTE_TAMANHO");
    if (codigo->AsFloat() == 0) {
        Campo("DESCRICAO_CLIENTE_TAMANHO")->SetAsString(QString());
        // Turns a typed 0 into an empty field, so 0 is not kept as if it were a real size.
        codigo->Clear();
        return;
    }
    const QVariant d = BuscaCampo(QStringLiteral("TAVRO_VEN.CLIENTE_TAMANHO"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("ID_CLIENTE_TAMANHO"), QString(), codigo->AsFloat());
    // A null description is taken as an unknown code; the refusal leaves by exception, so the old
    // text is not overwritten.
    if (d.isNull())
        RecusaSaida(Controle(QStringLiteral("edtTamanho")), QStringLiteral("Tamanho Cliente não Cadastrado!"));
    Campo("DESCRICAO_CLIENTE_TAMANHO")->SetValue(d);
}

void TF_Entidade2_Cliente::edtPublicoExit(QObject*)
{
    if (!EmEdicao())
        qryCliente->Edit();
    TField* codigo = Campo("ID_PUBLICO_VENDAS");
    if (codigo->AsFloat() == 0) {
        Campo("DESCRICAO_PUBLICO_VENDAS")->SetAsString(QString());
        return;
    }
    // Looked up on every exit with a code, as no earlier value is remembered for this field.
    const QVariant d = BuscaCampo(QStringLiteral("TAVRO_VEN.PUBLICO_VENDAS"), QStringLiteral("DESCRICAO"),
                                  QStringLiteral("ID_PUBLICO_VENDAS"), QString(), codigo->AsFloat());
    if (d.isNull())
        RecusaSaida(Controle(QStringLiteral("edtPublico")), QStringLiteral("Publico Vendas não Cadastrado!"));
    Campo("DESCRICAO_PUBLICO_VENDAS")->SetValue(d);
}

namespace {

// A band of the service type's items: its description, Null when no item uses it.
QVariant DescricaoBanda(const QString& tabela, const QString& chave, double banda, double atendimento)
{
    // The same key name is used for the band table and for the items, so both must call the column
    // alike. A band that exists but belongs to another service type gives the same null as one
    // that does not exist.
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(
        QStringLiteral("SELECT C.DESCRICAO FROM %1 C WHERE C.%2 = :BANDA AND EXISTS (SELECT 1 FROM "
                       "TAVRO_VEN.TIPO_ATENDIMENTO_ITEM TM WHERE TM.%2 = C.%2 AND TM.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO)")
            .arg(tabela, chave));
    q.ParamByName(QStringLiteral("BANDA")).SetAsFloat(banda);
    q.ParamByName(QStringLiteral("ID_TIPO_ATENDIMENTO")).SetAsFloat(atendimento);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

}  // namespace

namespace {

// The exit of a band of the service type: 0 or empty clears it; without a service, or with a band
// no item of the service uses, refused.
void SaidaBanda(TDataSet* cliente, QWidget* edit, const char* coluna, const char* descricao, const char* tabela,
                const QString& recusa)
{
    // Only the browse state needs the change; a row being inserted or edited already accepts
    // writes.
    if (cliente->State() == dsBrowse)
        cliente->Edit();
    TField* codigo = cliente->FieldByName(QString::fromLatin1(coluna));
    if (codigo->AsFloat() == 0) {
        cliente->FieldByName(QString::fromLatin1(descricao))->SetAsString(QString());
        codigo->Clear();
        return;
    }
    const double atendimento = cliente->FieldByName(QStringLiteral("ID_TIPO_ATENDIMENTO"))->AsFloat();
    // No edit is passed because the missing value belongs to another field, so the focus is not
    // sent back to the band.
    if (atendimento == 0)
        RecusaSaida(nullptr, QStringLiteral("É Necessário Informar o Tipo de Atendimento!"));
    // If the items of service type 7 use bands 2 and 3, band 3 gets its description and band 4 is
    // refused, even if it is in the band table.
    const QVariant d = DescricaoBanda(QString::fromLatin1(tabela), QString::fromLatin1(coluna), codigo->AsFloat(), atendimento);
    if (d.isNull())
        RecusaSaida(edit, recusa);
    cliente->FieldByName(QString::fromLatin1(descricao))->SetValue(d);
}

}  // namespace

void TF_Entidade2_Cliente::edtMetragemExit(QObject*)
{
    // The column name does triple duty: customer field, key of the band table and column of the
    // items.
    SaidaBanda(qryCliente, Controle(QStringLiteral("edtMetragem")), "ID_CLIENTE_METRAGEM", "DESCRICAO_CLIENTE_METRAGEM",
               "TAVRO_VEN.CLIENTE_METRAGEM", QStringLiteral("Metragem Cliente não Cadastrada para este Tipo de Atendimento!"));
}

void TF_Entidade2_Cliente::edtFuncionariosExit(QObject*)
{
    SaidaBanda(qryCliente, Controle(QStringLiteral("edtFuncionarios")), "ID_CLIENTE_FUNCIONARIOS",
               "DESCRICAO_CLIENTE_FUNCIONARIO", "TAVRO_VEN.CLIENTE_FUNCIONARIOS",
               QStringLiteral("Funcionário Cliente não Cadastrado!"));
}

// Does not go through SaidaBanda, because a level is looked up in the whole table and its text
// comes from NIVEL; it need not appear among the service type's items.
void TF_Entidade2_Cliente::edtNivelExit(QObject*)
{
    TField* codigo = Campo("ID_CLIENTE_NIVEIS");
    if (codigo->AsFloat() == 0) {
        Campo("NIVEL")->Clear();
        codigo->Clear();
        return;
    }
    if (Campo("ID_TIPO_ATENDIMENTO")->AsFloat() == 0)
        RecusaSaida(nullptr, QStringLiteral("É Necessário Informar o Tipo de Atendimento!"));
    const QVariant nivel = BuscaCampo(QStringLiteral("TAVRO_VEN.CLIENTE_NIVEIS"), QStringLiteral("NIVEL"),
                                      QStringLiteral("ID_CLIENTE_NIVEIS"), QString(), codigo->AsFloat());
    if (nivel.isNull())
        RecusaSaida(Controle(QStringLiteral("edtNivel")), QStringLiteral("Níveis Cliente não Cadastrado!"));
    Campo("NIVEL")->SetValue(nivel);
}
