// Sends the bodies of game files, all under one rate and one hold.
const INTERVALO_MS = 10;
// A process that was stalled must not make up for it in one burst.
const MAIOR_ATRASO_MS = 100;
// Small enough that `enviados` never runs far ahead of what a client has taken.
const MAIOR_PEDACO_BYTES = 256 * 1024;

export class Remessas {
  #ativas = new Set();
  #ler_taxa;
  #relogio;
  #instante_ms = performance.now();
  #credito_bytes = 0;
  #bytes_ate_reter = Infinity;
  #ao_reter = [];

  // `ler_taxa` gives bytes per second and is asked all the time, so a change acts at once.
  constructor(ler_taxa) {
    this.#ler_taxa = ler_taxa;
    this.#relogio = setInterval(() => this.#bombear(), INTERVALO_MS).unref();
  }

  // Sends `corpo`, counting it in `pedido.enviados`, and ends the answer.
  enviar(resposta, corpo, pedido) {
    const remessa = { resposta, corpo, pedido };
    this.#ativas.add(remessa);
    resposta.on('close', () => this.#ativas.delete(remessa));
    resposta.on('drain', () => this.#bombear());
    resposta.flushHeaders();
    this.#bombear();
  }

  reter_apos(bytes) {
    this.#bytes_ate_reter = Math.floor(bytes);
    return new Promise((avisar) => this.#ao_reter.push(avisar));
  }

  liberar() {
    this.#bytes_ate_reter = Infinity;
    this.#ao_reter = [];
  }

  fechar() {
    clearInterval(this.#relogio);
  }

  #bombear() {
    const agora_ms = performance.now();
    const passado_ms = Math.min(agora_ms - this.#instante_ms, MAIOR_ATRASO_MS);
    this.#instante_ms = agora_ms;

    const taxa = this.#ler_taxa();
    const sem_limite = taxa === Infinity;
    const prontas = [...this.#ativas].filter(({ resposta }) => !resposta.writableNeedDrain);
    if (!sem_limite) {
      const teto_bytes = Math.max(prontas.length, (taxa * MAIOR_ATRASO_MS) / 1000);
      this.#credito_bytes = Math.min(teto_bytes, this.#credito_bytes + (taxa * passado_ms) / 1000);
    }

    const cota_bytes = sem_limite ? Infinity : Math.floor(this.#credito_bytes / prontas.length);
    for (const remessa of prontas) {
      const bytes = this.#escrever(remessa, Math.min(cota_bytes, MAIOR_PEDACO_BYTES, this.#bytes_ate_reter));
      this.#bytes_ate_reter -= bytes;
      if (!sem_limite) this.#credito_bytes -= bytes;
    }
    if (this.#bytes_ate_reter === 0) for (const avisar of this.#ao_reter.splice(0)) avisar();
  }

  #escrever(remessa, limite_bytes) {
    const { resposta, corpo, pedido } = remessa;
    const pedaco = corpo.subarray(pedido.enviados, pedido.enviados + limite_bytes);
    if (pedaco.length) resposta.write(pedaco);
    pedido.enviados += pedaco.length;
    if (pedido.enviados === corpo.length) {
      this.#ativas.delete(remessa);
      resposta.end();
    }
    return pedaco.length;
  }
}
