import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { constants } from 'node:os';

const abertos = new Set();

// A group of its own doesn't hear the terminal's Ctrl-C, so its end is up to us.
process.on('exit', () => abertos.forEach((processo) => processo.matar()));
for (const sinal of ['SIGINT', 'SIGTERM', 'SIGHUP'])
  process.on(sinal, () => process.exit(128 + constants.signals[sinal]));

// A program with the processes that it starts, none of which outlives us.
export class Processo {
  // Its standard error stream so far.
  relato = '';
  // Its exit code, or the name of the signal that ended it; null while it runs.
  saida = null;

  constructor(programa, argumentos, { ambiente, cwd }) {
    const env = { ...process.env, ...ambiente };
    const filho = spawn(programa, argumentos, { env, cwd, detached: true, stdio: ['ignore', 'ignore', 'pipe'] });
    filho.stderr.setEncoding('utf8').on('data', (texto) => (this.relato += texto));
    // A file manager that it has opened may keep the stream open for ever.
    filho.stderr.unref();
    this.pid = filho.pid;
    this.fim = once(filho, 'exit').then(([codigo, sinal]) => (this.saida = codigo ?? sinal));
    abertos.add(this);
  }

  exigir_vivo() {
    if (this.saida !== null) throw new Error(`the program ended with ${this.saida}\n${this.relato}`);
  }

  async matar() {
    try {
      if (abertos.delete(this)) process.kill(-this.pid, 'SIGKILL');
    } catch (falha) {
      if (falha.code !== 'ESRCH') throw falha;
    }
    await this.fim;
  }
}
