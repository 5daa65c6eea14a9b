#include "framework/u_processar_contabilizacao_inconsistencia.h"

#include "frame/u_tavro.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/dbgrid.h"

#include <QBoxLayout>
#include <QToolButton>

using namespace tavro;

namespace {
void executa(const QString& sql)
{
    TQuery query;
    query.SetDatabaseName(QStringLiteral("Data_Base"));
    query.SQL().SetText(sql);
    query.ExecSQL();
}
}  // namespace

TRelatorioInconsistencia::TRelatorioInconsistencia(QObject* owner) : TRelatorioBase(owner)
{
    setObjectName(QStringLiteral("Relatorio"));
    QRLabel1 = QStringLiteral("Relação Inconsistências Contabilização");
    QRLabel4 = QStringLiteral("Tavro - Sistemas Corporativos - RB");
    QRLabel5 = QStringLiteral("Emissão:");
    QRLabel6 = QStringLiteral("Pag.:");
    EmissaoFormato = QStringLiteral("dd/MM/yyyy");
    MarginLeft = MarginRight = MarginTop = 24;  // 6.35 mm
    MarginBottom = 72;                          // 19.05 mm
    HeaderHeight = 96;
    ColumnHeaderHeight = 18;
    DetailHeight = 15;
    FooterHeight = 24;
    QRLabel5Left = 440;
    QRSysData1Left = 496;
    QRLabel6Left = 640;
    QRSysData2Left = -1;
    struct Coluna {
        const char* titulo;
        const char* campo;
        int left, width;
        Qt::Alignment alinhamento;
        bool memo;
    };
    const Coluna colunas[] = {{"Empresa", "CODIGO_EMPRESA", 1, 50, Qt::AlignRight, false},
                              {"Data", "DATA", 61, 70, Qt::AlignLeft, false},
                              {"Chave", "CHAVE", 141, 70, Qt::AlignRight, false},
                              {"Espécie", "ESPECIE", 221, 90, Qt::AlignLeft, false},
                              {"Documento", "DOCUMENTO", 321, 100, Qt::AlignLeft, false},
                              {"Descrição", "DESCRICAO_ERRO", 431, 314, Qt::AlignLeft, true}};
    for (const Coluna& c : colunas) {
        ColumnHeaderBand1 << TPrintable{QString::fromUtf8(c.titulo), QString(), c.left, c.width, Qt::AlignLeft, true};
        DetailBand1 << TPrintable{QString(), QString::fromLatin1(c.campo), c.left, c.width, c.alinhamento, false, c.memo};
    }
}

void TRelatorioInconsistencia::BeforePrint()
{
    CarregaLogotipo();
    if (OnBeforePrint)
        OnBeforePrint();
    HeaderBand.clear();
    HeaderBand << TPrintable{QStringLiteral("Empresa:"), QString(), 1, 60, Qt::AlignLeft, true, false, 56}
               << TPrintable{pplbEmpresa, QString(), 65, 400, Qt::AlignLeft, false, false, 56}
               << TPrintable{QStringLiteral("Período:"), QString(), 1, 60, Qt::AlignLeft, true, false, 74}
               << TPrintable{pplbPeriodo, QString(), 65, 400, Qt::AlignLeft, false, false, 74};
}

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    SetCaption(QStringLiteral("Inconsistências Contábeis"));
    resize(885, 560);
    B_Imprime = new QToolButton(ToolBar1);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    B_Imprime->setText(QStringLiteral("&Imprime"));
    B_Imprime->setToolTip(QStringLiteral("Imprimir o relatório"));
    B_Imprime->setAutoRaise(true);
    if (auto* layout = qobject_cast<QBoxLayout*>(ToolBar1->layout()))
        layout->insertWidget(layout->indexOf(B_Sair), B_Imprime);

    Q_Inconsistencia = new TQuery(this);
    Q_Inconsistencia->SetName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Inconsistencia->SQL().SetText(
        QStringLiteral("select i.*,\n"
                       "       substr(i.descricao_erro, 1, 250) descricao\n"
                       "  from tavro_fis.inconsistencia_contabilizacao i\n"
                       "order by i.data,\n"
                       "         i.especie"));
    DS_Inconsistencia = new TDataSource(this);
    DS_Inconsistencia->SetDataSet(Q_Inconsistencia);
    cxGrid1 = new ui::TDBGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->SetReadOnly(true);
    struct Coluna {
        const char* titulo;
        const char* campo;
        int width;
    };
    for (const Coluna& c :
         {Coluna{"Empresa", "CODIGO_EMPRESA", 70}, Coluna{"Data", "DATA", 80}, Coluna{"Chave", "CHAVE", 80},
          Coluna{"Espécie", "ESPECIE", 100}, Coluna{"Documento", "DOCUMENTO", 120}, Coluna{"Descrição", "DESCRICAO", 400}}) {
        ui::TColumn* column = cxGrid1->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.width);
        column->TitleAlignment = Qt::AlignHCenter;
    }
    cxGrid1->Columns(0)->FooterCountFormat = QStringLiteral("Total:,0");
    cxGrid1->ColumnsChanged();
    cxGrid1->SetDataSource(DS_Inconsistencia);
    FormLayout->addWidget(cxGrid1, 1);

    Relatorio = std::make_unique<TRelatorioInconsistencia>();
    Relatorio->DataSet = Q_Inconsistencia;
    Relatorio->OnBeforePrint = [this] { RelatorioBeforePrint(); };
    ui::on(B_Imprime, &QToolButton::clicked, this, [this](bool) { B_ImprimeClick(B_Imprime); });
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* sender)
{
    TF_Single_Form5::FormCreate(sender);
    Q_Inconsistencia->Open();
    sEmpresaContabil = GetNomeEmpresa(GetEmpresaAtual().toDouble());
    sPeriodoContabil = GetDataServidor().date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                       GetDataServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* sender)
{
    TF_Single_Form5::FormShow(sender);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    Relatorio->pplbEmpresa = sEmpresaContabil;
    Relatorio->pplbPeriodo = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*)
{
    Relatorio->Imprime();
}

bool ErroContabilizacaoOnline(const QString& texto)
{
    return texto.contains(QLatin1String("CTB_ONLINE"));
}

void ProcessarContabilizacaoInconsistencia()
{
    executa(QStringLiteral("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()"));
    std::exception_ptr erro;
    try {
        std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> tela(
            ui::TForm::Create<TF_ProcessarContabilizacaoInconsistencia>(nullptr));
        tela->Q_Inconsistencia->Close();
        tela->Q_Inconsistencia->Open();
        if (!tela->Q_Inconsistencia->IsEmpty())
            tela->ShowModal();
    } catch (...) {
        erro = std::current_exception();
    }
    executa(
        QStringLiteral("SELECT pkg_inconsistencia_contabil.zera_inconsistencia();\n"
                       "DELETE FROM TAVRO_FIS.INCONSISTENCIA_CONTABILIZACAO;"));
    if (erro)
        std::rethrow_exception(erro);
}
