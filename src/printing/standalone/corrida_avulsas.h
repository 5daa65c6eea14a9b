#pragma once
// The standalone (manual) note run, written once: the notes the host's standalone-note screen
// selected (TAVRO.CLAUSULA_IN, CHAVE 0, ORIGEM 'M'), in one report, one after the other on the
// firm's form. A layout states its choices (Opcoes) and prints one note; the run does the rest.
//
// Numbering and recording follow printing/common/registro.h: in one transaction each note to be
// recorded gets its number (its own, or the company's next one under the sequence lock), the note
// stores it (where the layout writes it), its titles take it and the company's last number becomes
// GREATEST(last, number); then its pages are built, so they show the titles as stored; the commit
// ends the lock; the pages go out; then the notes are marked printed ('I').
// - A note printed before ('I') prints its stored number and records nothing.
// - A note that holds a number keeps it; a number of another note of the company is refused.
// - An own-number note without a number, or a company without a sequence row, is refused.
// - A preview shows the numbers the notes would get, and their titles renumbered after them, and
//   keeps nothing (its transaction is rolled back); its print button prints
//   and records as a direct print does.
// - A note refused by the item limit (counted before anything of it is placed) ends the run: the
//   notes before it are printed and recorded, then the message and the silent abort.
//
// The printer choice, the page set-up and what a cancelled set-up or an empty selection does follow
// printing/common/corrida.h. The note statement is consulta.h, the parts of a note partes.h, the body policies corpos.h.

#include "printing/common/corrida.h"
#include "printing/common/textos.h"
#include "printing/standalone/consulta.h"
#include "printing/standalone/corpos.h"
#include "printing/standalone/partes.h"

#include <QObject>
#include <QString>
#include <functional>
#include <span>

class TRDprint;

namespace tavro::printing::standalone {

// ----- the choices of a layout

enum class Numeracao {
    Proprio,     // the note's own number
    Sequencia,   // controla_formulario 0: the company's next number under the lock, else the own
    Controlada,  // controla_formulario not 0: the company's next number under the lock, else the own
    Sempre,      // every note without a number: the company's next number under the lock
};

// A hand-over: a selection whose highest company (the highest CODIGO_EMPRESA of the notes under
// CLAUSULA_IN CHAVE 0; an empty selection reads 0) is `empresa` goes whole to `layout`, before the
// report is touched; the run then ends with the silent abort. Compared in order. While the host
// keeps the form choice of its calls (report::ScopedFormChoice), the company its first call read.
struct Repasse {
    double empresa;
    void (*layout)(QObject* owner, TRDprint* rd);
};
// The plant layouts of orvelo's companies 4 (taquemo) and 5 (brenoca).
std::span<const Repasse> PlantasOrvelo();

struct Opcoes {
    std::span<const Repasse> repasses;
    Pagina pagina;
    Escolha escolha = Escolha::Setup;
    ConsultaNota consulta;
    Numeracao numero = Numeracao::Proprio;
    std::function<double(double)> ajustaNumero;  // applied to a number taken from the sequence
    bool gravaNumeroNaNota = false;              // the recording also writes NOTA_SAIDA
    bool gravaUf = false;                        // a number from the sequence also writes UF_CLIENTE into UF
    bool renumeraTitulos = true;                 // the recording renumbers the note's titles
    bool gravaUltimoNumero = true;               // the recording stores the company's last number
    QString serieControlada;                     // with controla_formulario not 0 the recording also writes this SERIE
    BotaoPreview botaoPreview = BotaoPreview::Imprime;
};

// The layout's two steps for a note: confere raises a refusal (Recusa) before anything of the note
// is placed; imprime prints it on the report, on a page of its own.
struct Layout {
    Opcoes opcoes;
    std::function<void(NotaAvulsa&)> confere;
    std::function<void(NotaAvulsa&)> imprime;
};

// The run: owner is the host's standalone-note screen, rd its report component.
void ExecutaAvulsas(QObject* owner, TRDprint* rd, const Layout& layout);

}  // namespace tavro::printing::standalone
